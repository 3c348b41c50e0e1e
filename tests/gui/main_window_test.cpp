#include <QFontMetrics>
#include <QtTest>

#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"

namespace vekta {

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  void Tick(MainWindow& w) {
    w.State().Shared.LastIdleTime = w.State().Now();
    w.Timer1Timer();
  }

 private slots:
  void SizedFromTheDefaultFontAndFixed() {
    MainWindow w;
    const QFontMetrics metrics(TerminalFont(QStringLiteral("Monospace"), 16));
    const int cw = metrics.horizontalAdvance(QLatin1Char('#'));
    const int ch = metrics.height();
    QCOMPARE(w.State().Screen.CellWidth, cw);
    QCOMPARE(w.State().Screen.CellHeight, ch);
    QCOMPARE(w.Panel().size(), QSize(80 * cw, 24 * ch));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.Panel().CursorBlock()->size(), QSize(cw, ch));
  }

  void TimersWaitForTheFirstActivation() {
    MainWindow w;
    QVERIFY(!w.TimersRunning());
    w.ApplicationPropertiesActivate();
    QVERIFY(w.TimersRunning());
    QVERIFY(w.State().Shared.WindowActive);
    w.ApplicationPropertiesDeactivate();
    QVERIFY(!w.State().Shared.WindowActive);
  }

  void ReceivedBytesAppearInColour() {
    MainWindow w;
    w.show();
    Terminal& t = w.State();
    for (char c : std::string("\x0cHi\x07")) t.RxRing.Push(static_cast<uint8_t>(c));
    Tick(w);
    QCOMPARE(QString::fromStdString(t.Screen.MirrorRowText(2)), QStringLiteral("Hi"));
    QCOMPARE(t.Shared.PendingBells.load(), 1);
    // Some pixel of the "H" cell shows the bright white of ordinary text.
    const QImage row = RowImage(t.TextPixels, 2);
    bool white = false;
    for (int y = 0; y < row.height(); ++y)
      for (int x = 0; x < t.Screen.CellWidth; ++x) white = white || row.pixel(x, y) == 0xFFFFFFFF;
    QVERIFY(white);
    QCOMPARE(w.Panel().CursorBlock()->pos(), QPoint(2 * t.Screen.CellWidth, t.Screen.CellHeight));
  }

  void FadesInToFullOpacity() {
    MainWindow w;
    QCOMPARE(w.windowOpacity(), 0.0);
    for (int i = 0; i < 21; ++i) Tick(w);
    QCOMPARE(w.windowOpacity(), 1.0);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::MainWindowTest)
#include "main_window_test.moc"

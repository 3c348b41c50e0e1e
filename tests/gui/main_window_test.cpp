/*
 * Checks the main window from its construction to its closing: geometry, activation, status line,
 * indicator, notice, received text and fading. The tests put input or flags into the state behind
 * State(), run a tick or an activation handler directly, and then read the controls and that same
 * state. Changes to the state reach the controls with the next tick, so a test has to tick between
 * setting a value and checking its effect. Most of the tests never show the window and therefore
 * ask for visibility relative to it.
 */
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>
#include <set>

#include "app/qt/main_window.h"
#include "app/qt/start_hint.h"
#include "app/qt/status_strip.h"
#include "app/qt/terminal_panel.h"
#include "app/window_layout.h"
#include "tests/support/fakes.h"

namespace vekta {

// Qt Test runs each private slot as a test of its own. Every one builds its own MainWindow, so no
// link state, text or opacity carries over from one to the next.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Refreshes both time stamps before the tick, so that time spent elsewhere in a test does not
  // count as a stalled window or a silent worker.
  void Tick(MainWindow& w) {
    w.State().Window.LastIdleTime = w.State().Now();
    w.State().Link.SerialHeartbeat = w.State().Now();  // a worker alive
    w.OnReceiveTick();
  }
  static QRect RectOf(const LayoutRect& r) { return {r.Left, r.Top, r.Width, r.Height}; }
  static QWidget* Child(MainWindow& w, const char* name) {
    return w.findChild<QWidget*>(QString::fromLatin1(name));
  }
  // Which status labels are shown, left to right, as "10000000".
  static QString ShownLabels(MainWindow& w) {
    QString shown;
    for (StatusLabel label : kAllStatusLabels) {
      // isVisibleTo tells whether the label would show if the window did; isVisible would be false
      // for every label here as long as the window itself is not shown.
      shown += w.Status().Label(label)->isVisibleTo(&w) ? '1' : '0';
    }
    return shown;
  }

 private slots:
  void SizedFromTheDefaultFontAndFixed() {
    MainWindow w;
    const QFontMetrics metrics(TerminalFont(QStringLiteral("Monospace"), 16));
    const int cw = metrics.horizontalAdvance(QLatin1Char('#'));
    const int ch = metrics.height();
    QCOMPARE(w.State().Screen.CellWidth(), cw);
    QCOMPARE(w.State().Screen.CellHeight(), ch);
    QCOMPARE(w.Panel().size(), QSize(80 * cw, 24 * ch));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.Panel().CursorBlock()->size(), QSize(cw, ch));
  }

  // The layout's rectangles as the controls show them; the frame is even on all four sides.
  void ControlsSitWhereTheLayoutPutsThem() {
    MainWindow w;
    const TextScreen& screen = w.State().Screen;
    // Computed from the same columns, rows, cell size and text height that the window reports, so
    // the expected rectangles hold for whatever font the platform supplies.
    const WindowLayout layout = LayOutWindow(screen.Cols(), screen.Rows(), screen.CellWidth(),
                                             screen.CellHeight(), StatusStrip::TextHeight());
    QCOMPARE(w.size(), QSize(layout.Width, layout.Height));
    QCOMPARE(w.Status().Bar()->geometry(), RectOf(layout.StatusBar));
    for (StatusLabel label : kAllStatusLabels) {
      QCOMPARE(w.Status().Label(label)->geometry(), RectOf(layout.Labels[IndexOf(label)]));
      QCOMPARE(w.Status().Label(label)->text(), QString::fromUtf8(DesignOf(label).Caption));
    }
    const QRect frame = Child(w, "frame")->geometry();
    const QRect panel = w.Panel().geometry();
    QCOMPARE(frame, RectOf(layout.Frame));
    // The panel lies 4 pixels inside the frame on each side, which makes the frame 8 pixels wider
    // and higher than the panel.
    QCOMPARE(panel, frame.adjusted(4, 4, -4, -4));
    QCOMPARE(frame.bottomRight(), w.rect().bottomRight());
    QCOMPARE(w.InactiveIndicator().size(), QSize(150, 150));
    QVERIFY(!w.InactiveIndicator().isVisibleTo(&w));
    QVERIFY(!w.Notice().isVisibleTo(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Vektalink"));
  }

  void TimersWaitForTheFirstActivation() {
    MainWindow w;
    QVERIFY(!w.TimersRunning());
    w.OnApplicationActivated();
    QVERIFY(w.TimersRunning());
    QVERIFY(w.State().Window.Active);
    w.OnApplicationDeactivated();
    QVERIFY(!w.State().Window.Active);
  }

  // The hint is pixels on the second row, not text; the cursor waits below it.
  void FirstActivationDrawsTheHint() {
    MainWindow w;
    Terminal& t = w.State();
    const std::vector<uint32_t> before = t.TextPixels.Export();
    w.OnApplicationActivated();
    const std::vector<uint32_t> after = t.TextPixels.Export();
    // Pixels in one text row: the full image width times the height of a cell.
    const size_t rowPixels = static_cast<size_t>(t.TextPixels.Width()) * t.Screen.CellHeight();
    std::set<size_t> changedRows;
    for (size_t i = 0; i < after.size(); ++i) {
      // Turns a pixel index into a row counted from 1: indexes below rowPixels give row 1, and
      // rowPixels itself gives row 2.
      if (after[i] != before[i]) changedRows.insert(i / rowPixels + 1);
    }
    QVERIFY(changedRows == std::set<size_t>({2}));
    QCOMPARE(QString::fromStdString(t.Screen.MirrorRowText(2)), QString());
    QCOMPARE(t.Screen.CursorRow(), 4);
    QCOMPARE(t.Screen.CursorCol(), 1);
    // A second activation must leave the pixels as they are; comparing with the image taken after
    // the first one shows a hint drawn twice.
    w.OnApplicationDeactivated();
    w.OnApplicationActivated();
    QVERIFY2(t.TextPixels.Export() == after, "drawn at the first activation only");
  }

  void StatusLineFollowsTheLink() {
    MainWindow w;
    Tick(w);
    QCOMPARE(ShownLabels(w), QStringLiteral("10000000"));
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("Vazudurad ER Ozuvuzez (LINUX)   r:")));
    QCOMPARE(w.windowIconText(), QStringLiteral("offline"));
    // Set directly, so no serial port is needed; the labels change with the tick that follows.
    w.State().Link.LinkState = kOnline;
    Tick(w);
    QCOMPARE(ShownLabels(w), QStringLiteral("11111001"));
    QCOMPARE(w.Status().Label(StatusLabel::RxRingFill)->text(), QStringLiteral("00%"));
    QCOMPARE(w.Status().Label(StatusLabel::ModemLines)->text(), QStringLiteral("--- --- --- ---"));
    w.State().Window.StatusLampTest = true;
    // The lamp test shows all eight labels, including the two that stayed hidden while merely
    // online.
    Tick(w);
    QCOMPARE(ShownLabels(w), QStringLiteral("11111111"));
  }

  void InactiveIndicatorSitsTopRightWhileTypingIsBlocked() {
    MainWindow w;
    Tick(w);
    QVERIFY2(w.InactiveIndicator().isVisibleTo(&w), "not active yet");
    // The indicator is 150 pixels wide, so this puts its right edge on the panel's. Once hidden it
    // goes back to (0, 0).
    QCOMPARE(w.InactiveIndicator().pos(), QPoint(w.Panel().width() - 150, 0));
    w.State().Window.Active = true;
    Tick(w);
    QVERIFY(!w.InactiveIndicator().isVisibleTo(&w));
    QCOMPARE(w.InactiveIndicator().pos(), QPoint(0, 0));
    // An open modal dialog blocks typing even while the window is active, so the indicator
    // returns.
    w.State().Window.ModalDialogOpen = true;
    Tick(w);
    QVERIFY(w.InactiveIndicator().isVisibleTo(&w));
  }

  void NoticeHidesWhenItsTimeIsUp() {
    MainWindow w;
    w.Notice().move(30, 40);
    w.Notice().show();
    // Time for two ticks: the notice survives the first, and the second uses up the rest, hides it
    // and moves it back to the corner.
    w.State().Window.NoticeTimeLeft = 2 * WindowTick::kIntervalMs;
    Tick(w);
    QVERIFY(w.Notice().isVisibleTo(&w));
    Tick(w);
    QVERIFY(!w.Notice().isVisibleTo(&w));
    QCOMPARE(w.Notice().pos(), QPoint(0, 0));
  }

  void ReceivedBytesAppearInColour() {
    MainWindow w;
    w.show();
    Terminal& t = w.State();
    // The last byte is BEL, which adds a pending bell and no character, so the row reads just
    // "Hi".
    for (char c : std::string("\x0cHi\x07")) t.RxRing.Push(static_cast<uint8_t>(c));
    Tick(w);
    QCOMPARE(QString::fromStdString(t.Screen.MirrorRowText(2)), QStringLiteral("Hi"));
    QCOMPARE(t.Bells.Pending(), 1);
    // Some pixel of the "H" cell shows the bright white of ordinary text.
    const QImage row = RowImage(t.TextPixels, 2);
    bool white = false;
    for (int y = 0; y < row.height(); ++y)
      for (int x = 0; x < t.Screen.CellWidth(); ++x) white = white || row.pixel(x, y) == 0xFFFFFFFF;
    QVERIFY(white);
    // Two characters on, the cursor stands in column 3 of row 2; counted from zero in pixels, that
    // is two cell widths across and one cell height down.
    QCOMPARE(w.Panel().CursorBlock()->pos(),
             QPoint(2 * t.Screen.CellWidth(), t.Screen.CellHeight()));
  }

  void FadesInToFullOpacity() {
    MainWindow w;
    QCOMPARE(w.windowOpacity(), 0.0);
    // The window starts fully transparent, and 21 ticks are enough to bring it to full opacity.
    for (int i = 0; i < 21; ++i) Tick(w);
    QCOMPARE(w.windowOpacity(), 1.0);
  }

  // Closing ends logging, the link and the trace, stops the workers and fades the window out.
  void ClosingFadesOutAndEnds() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.OnApplicationActivated();
    // Fades the window in first, so that closing has the whole way from 1.0 to 0.0 to go.
    for (int i = 0; i < 21; ++i) Tick(w);
    Terminal& t = w.State();
    // Declared after w and so destroyed before it; logging must have ended by then, which the
    // check after closing confirms.
    vekta::testing::NullLog log;
    t.Screen.StartLogging(log);
    t.Trace.SetMode(kDiagnosticsCodes);
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(w.close());
    // close() returns only after the fade, so the time measured here covers all of it: at least 22
    // * 15 = 330 ms.
    QVERIFY2(elapsed.elapsed() >= 22 * 15, "twenty-two steps of more than 15 ms");
    QCOMPARE(w.windowOpacity(), 0.0);
    QVERIFY(!w.TimersRunning());
    QVERIFY(t.Link.AppQuitting);
    QVERIFY(!t.Screen.Logging());
    QCOMPARE(t.Trace.Mode(), int(kDiagnosticsOff));
  }
};

}  // namespace vekta

// Creates the QApplication before any test builds a window, then runs the slots and returns their
// result as the exit code.
QTEST_MAIN(vekta::MainWindowTest)
#include "main_window_test.moc"

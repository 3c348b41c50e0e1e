/*
 * Feeds bytes through a real main window's receive path and compares grabs of its panel, taken
 * before and after drawing commands, at chosen pixels.
 */
#include <QtTest>

#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"

namespace vekta {

class GraphicsPanelTest : public QObject {
  Q_OBJECT

 private:
  // Runs the receive tick by hand once all bytes are in the ring, so the test need not wait for a
  // timer.
  static void Receive(MainWindow& w, const std::string& bytes) {
    for (const char c : bytes) w.State().RxRing.Push(static_cast<uint8_t>(c));
    w.State().Window.LastIdleTime = w.State().Now();
    w.OnReceiveTick();
  }

 private slots:
  // The picture is composited over the text: ink covers it exactly, black shows it unchanged.
  void DrawingCoversTheTextAndBlackLetsItThrough() {
    MainWindow w;
    w.show();
    Receive(w, "\x0c####");
    const QImage text = w.Panel().grab().toImage();
    QVERIFY(!w.State().Graphics.Visible());

    // The first pair sets the ink to 1, 255, 2 and marks pixel (3, 3); the second marks (4, 3) in
    // black, which must leave the text's pixel there as it was.
    Receive(w, "\x10I 1 255 2 1\r\n\x10P 3 3\r\n\x10I 0 0 0 1\r\n\x10P 4 3\r\n");
    QVERIFY(w.State().Graphics.Visible());
    const QImage shown = w.Panel().grab().toImage();
    QCOMPARE(shown.pixel(3, 3), qRgb(1, 255, 2));
    for (const QPoint& p : {QPoint(4, 3), QPoint(9, 5), QPoint(0, 0)}) {
      QCOMPARE(shown.pixel(p), text.pixel(p));
    }
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::GraphicsPanelTest)
#include "graphics_panel_test.moc"

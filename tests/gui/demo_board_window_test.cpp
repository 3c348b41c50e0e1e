// The window online to the demo board on a pseudo-terminal, for what needs a whole board
// conversation: the board's full-screen editor switches mouse reports on, and a click on the
// terminal moves the board's cursor there.
#include <termios.h>

#include <QtTest>
#include <atomic>
#include <thread>

#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"
#include "tests/support/fresh_settings.h"
#include "tests/support/pseudo_terminal.h"
#include "tools/demo_board/board_session.h"

namespace vekta {

class DemoBoardWindowTest : public QObject {
  Q_OBJECT

 private:
  static constexpr int kWaitMs = 10000;

  // The first row showing the text, or 0.
  static int RowWith(const TextScreen& screen, const std::string& text) {
    for (int row = 1; row <= screen.Rows(); ++row) {
      if (screen.MirrorRowText(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }

 private slots:
  void init() { testing::StartWithoutSettings(); }

  void AClickInTheBoardsEditorPlacesItsCursor() {
    testing::PseudoTerminal device;
    QVERIFY(device.Ok());
    termios raw{};
    ::cfmakeraw(&raw);
    ::tcsetattr(device.Master(), TCSANOW, &raw);
    std::atomic<bool> stop{false};
    std::thread board([&] { BoardSession(device.Master(), stop, {}).Run(); });

    MainWindow w;
    w.show();
    w.OnApplicationActivated();
    Terminal& t = w.State();
    t.Port.OpenPort(device.Path, 115200, 8, 0, 1);
    const TextScreen& screen = t.Screen;
    QTRY_VERIFY_WITH_TIMEOUT(RowWith(screen, "demo board") > 0, kWaitMs);

    QVERIFY(t.Rings.TxPut("10 PRINT 1\r20 PRINT 2\rEDIT\r"));
    // The editor's title line, then the program.
    QTRY_VERIFY_WITH_TIMEOUT(RowWith(screen, "ctrl-X leaves") == 1 &&
                                 RowWith(screen, "20 PRINT 2") > RowWith(screen, "10 PRINT 1"),
                             kWaitMs);
    const int row = RowWith(screen, "20 PRINT 2");
    const int col = 4;
    const QPoint cell((col - 1) * screen.CellWidth() + screen.CellWidth() / 2,
                      (row - 1) * screen.CellHeight() + screen.CellHeight() / 2);
    QTest::mouseClick(&w.Panel(), Qt::LeftButton, Qt::NoModifier, cell);
    QTRY_VERIFY_WITH_TIMEOUT(screen.CursorRow() == row && screen.CursorCol() == col, kWaitMs);

    stop = true;
    board.join();
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::DemoBoardWindowTest)
#include "demo_board_window_test.moc"

// XMODEM through the window, against a scripted board on a pseudo-terminal: F11 and F12 on key
// release, the board's answer seen by the receive tick, the transfer stepped by the bytes as they
// arrive, and the dialogs with their titles.
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

#include "app/qt/main_window.h"
#include "tests/support/pseudo_terminal.h"
#include "transfer/program_file.h"
#include "transfer/xmodem_block.h"

namespace vekta {

using namespace xmodem;

class XmodemWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<testing::PseudoTerminal> board_;
  QTemporaryDir folder_;
  QString dialogTitle_;
  // Sampled inside the file question, since the flag is down again once the transfer is over.
  bool modalWhileAsked_ = false;

  Terminal& T() { return window_->State(); }
  // Answers the file question with path, remembering its title and whether it was a modal one.
  void AnswerFileDialog(const QString& path) {
    window_->AskForProgramFile = [this, path](QWidget*, const QString& title,
                                              QFileDialog::AcceptMode) {
      dialogTitle_ = title;
      modalWhileAsked_ = T().Window.ModalDialogOpen;
      return path;
    };
  }
  // Sends no press first: F11 and F12 act on the release alone.
  void Release(Qt::Key key) { QTest::keyRelease(window_.get(), key); }
  // The row showing text, 0 when none does (the start hint fills the top rows).
  int RowOf(const std::string& text) {
    // Rows count from 1, which leaves 0 free for "not found"; the topmost match wins.
    for (int r = 1; r <= T().Screen.Rows(); ++r) {
      if (T().Screen.MirrorRowText(r) == text) return r;
    }
    return 0;
  }
  static std::string Byte(uint8_t b) { return std::string(1, static_cast<char>(b)); }

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>();
    board_ = std::make_unique<testing::PseudoTerminal>();
    QVERIFY(board_->Ok());
    T().Port.OpenPort(board_->Path, 115200, 8, 0, 1);
    // Offline, keys are looped back to the screen and never reach the board, so a port that failed
    // to open is caught here and not as a time-out later.
    QCOMPARE(T().Link.LinkState.load(), int(kOnline));
    window_->OnApplicationActivated();  // starts the timers
    dialogTitle_.clear();
    modalWhileAsked_ = false;
  }
  void cleanup() {
    // The window goes before the pseudo-terminal its port is open on.
    window_.reset();
    board_.reset();
  }

  void F11LoadsTheChosenFileIntoTheBoard() {
    const QString program = folder_.filePath(QStringLiteral("blink.bas"));
    QVERIFY(WriteProgramFile(program.toStdString(), "10 PRINT \"HI\"\n20 GOTO 10\n"));
    std::string block, end;
    bool scripted = false;
    std::thread board([&] {
      if (board_->Read(5) != "\x1b[23~") return;
      board_->Write("XMODEM RECEIVE\r\n");
      // The window answers the prompt with CAN and, once that is acknowledged, types the command
      // itself: 14 characters and a CR, 15 bytes.
      if (board_->Read(1) != Byte(kCan)) return;
      board_->Write(Byte(kAck));
      if (board_->Read(15, 10000) != "XMODEM RECEIVE\r") return;
      // In XMODEM the receiver starts: its NAK asks for the first block.
      board_->Write(Byte(kNak));
      block = board_->Read(kBlockSize);
      board_->Write(Byte(kAck));
      end = board_->Read(1);
      board_->Write(Byte(kAck) + "\r\n> ");
      // Set last, so a script that returned early leaves it false and the wait below fails.
      scripted = true;
    });
    AnswerFileDialog(program);
    Release(Qt::Key_F11);
    QTRY_VERIFY_WITH_TIMEOUT(scripted && !T().Transfers.OwnsLink(), 15000);
    board.join();
    QCOMPARE(dialogTitle_, QStringLiteral("XModem LOAD"));
    QVERIFY(modalWhileAsked_);
    // Each LF of the file goes out as CR; these 25 bytes are then filled up with NUL to one block.
    std::string data = "10 PRINT \"HI\"\r20 GOTO 10\r";
    data.resize(kDataSize, '\0');
    QCOMPARE(block, Block(1, data));
    QCOMPARE(end, Byte(kEot));
    // The board sent "> ", but the row's text comes back without its trailing blank.
    QTRY_VERIFY(RowOf(">") != 0);
    const int echo = RowOf("XMODEM RECEIVE");
    QVERIFY(echo != 0);
    QCOMPARE(RowOf("  wait..."), echo + 1);
    QCOMPARE(RowOf(">"), echo + 2);
  }

  void F12SavesTheBoardsProgramInTheChosenFile() {
    const QString target = folder_.filePath(QStringLiteral("saved.bas"));
    bool scripted = false;
    std::thread board([&] {
      if (board_->Read(5) != "\x1b[24~") return;
      board_->Write("XMODEM SEND\r\n");
      // In a SAVE the window is the receiver, so its first byte is the NAK, with no CAN and no
      // retyped command.
      if (board_->Read(1) != Byte(kNak)) return;
      std::string data = "10 END\r\n";
      data.resize(kDataSize, '\0');
      board_->Write(Block(1, data));
      if (board_->Read(1) != Byte(kAck)) return;
      board_->Write(Byte(kEot));
      scripted = board_->Read(1) == Byte(kAck);
    });
    AnswerFileDialog(target);
    Release(Qt::Key_F12);
    QTRY_VERIFY_WITH_TIMEOUT(scripted && !T().Transfers.OwnsLink(), 15000);
    board.join();
    QCOMPARE(dialogTitle_, QStringLiteral("XModem SAVE"));
    QVERIFY(modalWhileAsked_);
    QVERIFY(!T().Window.ModalDialogOpen);
    std::string saved;
    QVERIFY(ReadProgramFile(target.toStdString(), saved));
    // The NUL filling of the block is cut off, while CR LF is kept as the board sent it.
    QCOMPARE(saved, std::string("10 END\r\n"));
  }

  void ABoardThatDoesNotAnswerF11LeavesEverythingAsItWas() {
    Release(Qt::Key_F11);
    QCOMPARE(board_->Read(5), std::string("\x1b[23~"));
    QTRY_VERIFY(!T().Pipeline.Watch().Armed());  // the watch is over
    QVERIFY(!T().Transfers.OwnsLink());
    QVERIFY(!T().Transfers.XmodemPending);
    QVERIFY(board_->Write("XMODEM RECEIVE\r\n"));  // too late to count
    QTRY_VERIFY(RowOf("XMODEM RECEIVE") != 0);
    QVERIFY(!T().Transfers.XmodemPending);
    // Inside the watch the prompt would have drawn a CAN; now it is plain text and gets no answer.
    QCOMPARE(board_->Read(1, 200), std::string());
  }
};

}  // namespace vekta

// Supplies main and runs the private slots as tests; the .moc include below is needed because a
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(vekta::XmodemWindowTest)
#include "xmodem_window_test.moc"

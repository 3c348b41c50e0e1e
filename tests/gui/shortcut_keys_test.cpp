// The shortcut keys through the window, driven by real key releases: offline on the terminal
// itself, and online over a pseudo-terminal, which refuses the modem-line requests.
#include <QInputDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "app/qt/main_window.h"
#include "app/qt/status_strip.h"
#include "tests/support/fresh_settings.h"
#include "tests/support/pseudo_terminal.h"

namespace vekta {

// Sends key events to a shown window and reads their effects from its Terminal, from the notice
// and status widgets, or from the far end of a pseudo-terminal. The window starts offline; a case
// that needs a link calls GoOnline first. The control-string question normally goes through the
// AskForControlString hook, so that no dialog opens and the answer is there within the key event;
// one case opens the real dialog instead.
class ShortcutKeysTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<testing::PseudoTerminal> board_;

  Terminal& T() { return window_->State(); }
  void Release(Qt::Key key, Qt::KeyboardModifiers held) {
    // A release with no press before it is enough for the shortcuts tested this way, which shows
    // that they act on the release.
    QTest::keyRelease(window_.get(), key, held);
  }
  // The whole key: its press (which may type) and its release.
  void Click(Qt::Key key, Qt::KeyboardModifiers held) { QTest::keyClick(window_.get(), key, held); }
  bool ScreenShows(const std::string& text) {
    // Screen rows count from 1 to Rows() inclusive. A text that wraps onto the next row is not
    // found.
    for (int r = 1; r <= T().Screen.Rows(); ++r) {
      if (T().Screen.MirrorRowText(r).find(text) != std::string::npos) return true;
    }
    return false;
  }
  void GoOnline() {
    board_ = std::make_unique<testing::PseudoTerminal>();
    QVERIFY(board_->Ok());
    T().Port.OpenPort(board_->Path, 115200, 8, 0, 1);
    // Compared with no wait, since the link is already online when OpenPort returns.
    QCOMPARE(T().Link.LinkState.load(), int(kOnline));
  }
  // Answers the control-string question with text, noting whether the window counted it modal.
  bool AnswerControlString(std::optional<QString> text) {
    // Shared because the hook stays in the window after this helper returns; a reference to a
    // local would dangle at the next Alt+7.
    auto modal = std::make_shared<bool>(false);
    window_->AskForControlString = [this, text, modal](QWidget*) {
      *modal = T().Window.ModalDialogOpen;
      return text;
    };
    Release(Qt::Key_7, Qt::AltModifier);
    return *modal;
  }

 private slots:
  void init() {
    testing::StartWithoutSettings();
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    // The window goes first, so that it lets go of the port while the far end still exists.
    window_.reset();
    board_.reset();
  }

  void AltLettersClearAndToggle() {
    T().ReceiveAll("hello");
    T().Graphics.Show();
    T().RxRing.Push('x');
    Release(Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier);
    // The same key with Shift added is a different combination and must leave the screen alone.
    QVERIFY2(ScreenShows("hello"), "not with Shift");
    Release(Qt::Key_D, Qt::AltModifier);
    QVERIFY(!ScreenShows("hello"));
    Release(Qt::Key_C, Qt::AltModifier);
    QVERIFY(!T().Graphics.Visible());
    Release(Qt::Key_A, Qt::AltModifier);
    QVERIFY(T().RxRing.Empty());
    Release(Qt::Key_U, Qt::AltModifier);
    QVERIFY(!T().Screen.CursorVisible);
    Release(Qt::Key_U, Qt::AltModifier);
    QVERIFY(T().Screen.CursorVisible);
  }

  void AltLStopsAndResumesTheLog() {
    QTemporaryDir dir;
    T().Log.Start(dir.filePath(QStringLiteral("log.txt")).toStdString());
    QVERIFY(T().Log.Active());
    Release(Qt::Key_L, Qt::AltModifier);
    QVERIFY(!T().Log.Active());
    Release(Qt::Key_L, Qt::AltModifier);
    QVERIFY(T().Log.Active());
  }

  void PauseAndScrollToTop() {
    Release(Qt::Key_8, Qt::AltModifier);
    QVERIFY(T().Window.ScreenPaused);
    Release(Qt::Key_6, Qt::AltModifier);
    // The request has to be still unset here, or the check after Ctrl+Alt+Up would pass without
    // that key doing anything.
    QVERIFY2(!T().Window.ScrollToTopRequest, "a paused screen stays");
    Release(Qt::Key_ScrollLock, Qt::ShiftModifier | Qt::ControlModifier);
    QVERIFY(!T().Window.ScreenPaused);
    Release(Qt::Key_Up, Qt::AltModifier | Qt::ControlModifier);
    QVERIFY(T().Window.ScrollToTopRequest);
    Release(Qt::Key_ScrollLock, Qt::NoModifier);
    QVERIFY(T().Window.ScreenPaused);
  }

  void ModemKeysOfflineDoNothing() {
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_B})
      Release(key, Qt::AltModifier);
    Click(Qt::Key_3, Qt::AltModifier | Qt::ControlModifier);
    QCOMPARE(T().Link.LinkState.load(), int(kOffline));
    QCOMPARE(T().Link.TakeLinkError().Code, kErrorNone);
  }

  void AltSevenSendsTheParsedBytesOfflineAsEcho() {
    // 49 and 50 are the decimal codes of the characters 1 and 2, so the parsed bytes are "abc12";
    // offline they appear on the terminal's own screen.
    QVERIFY2(AnswerControlString(QStringLiteral("abc/49/50")), "modal while asked");
    QVERIFY(!T().Window.ModalDialogOpen);
    QVERIFY(ScreenShows("abc12"));
    QCOMPARE(T().Link.TakeLinkError().Code, kErrorNone);
  }

  void AltSevenWithABareSlashSendsNothingAndRecordsTheError() {
    // The slash is followed by neither a digit nor another slash. The string is refused as a
    // whole, so even the valid "xyz" before it is not sent.
    AnswerControlString(QStringLiteral("xyz/q"));
    QVERIFY(!ScreenShows("xyz"));
    QCOMPARE(T().Link.TakeLinkError().Code, kErrorControlString);
    AnswerControlString(std::nullopt);  // cancelled
    // Taking the error above also cleared it, so finding none here shows that a cancelled question
    // records nothing.
    QCOMPARE(T().Link.TakeLinkError().Code, kErrorNone);
  }

  void TheControlStringQuestion() {
    QString caption, prompt;
    // Queued beforehand because AskControlString blocks until the dialog ends; the dialog's event
    // loop runs this answer.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      caption = dialog->windowTitle();
      prompt = dialog->labelText();
      dialog->setTextValue(QStringLiteral("/65"));
      dialog->accept();
    });
    // The text comes back as typed: "/65" is not yet turned into the character with code 65.
    QCOMPARE(AskControlString(window_.get()), std::optional<QString>(QStringLiteral("/65")));
    QCOMPARE(caption, QStringLiteral("Control String Input"));
    QVERIFY(
        prompt.startsWith(QStringLiteral("Enter control codes in Decimal as  /d,  /dd,  "
                                         "or  /ddd.  //  translates to  /")));
  }

  void CtrlOneShowsTheClock() {
    Release(Qt::Key_1, Qt::ControlModifier);
    QVERIFY(window_->Notice().isVisibleTo(window_.get()));
    const QString text = window_->Notice().findChild<QLabel*>(QStringLiteral("noticeText"))->text();
    // A pattern and not a fixed time, since the minute may change during the test. It takes a
    // 12-hour clock padded with a blank, such as " 9:05 am" or "12:30 pm".
    QVERIFY2(
        QRegularExpression(QStringLiteral("^[ 1][0-9]:[0-5][0-9] [ap]m$")).match(text).hasMatch(),
        qPrintable(text));
    QCOMPARE(T().Window.NoticeTimeLeft, 750);
    QCOMPARE(T().Bells.Pending(), 0);
  }

  void CtrlTwoTurnsTheBarSkyBlueAndBack() {
    // Reads the palette anew at each call, as the key changes it in between.
    auto barColour = [this] { return window_->Status().Bar()->palette().color(QPalette::Window); };
    Release(Qt::Key_2, Qt::ControlModifier);
    QVERIFY(T().Window.StatusLampTest);
    QCOMPARE(barColour(), QColor::fromRgb(0xA6CAF0));
    Release(Qt::Key_2, Qt::ControlModifier);
    QVERIFY(!T().Window.StatusLampTest);
    QCOMPARE(barColour(), QColor::fromRgb(0xC0C0C0));
  }

  // A pseudo-terminal has no modem lines or break: refused, ignored, and the link carries on.
  void ModemKeysOnAPseudoTerminalAreHarmless() {
    GoOnline();
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_B})
      Release(key, Qt::AltModifier);
    Click(Qt::Key_3, Qt::AltModifier | Qt::ControlModifier);
    // The Ctrl+Alt+3 click sends ESC. It is the first byte the board reads, so the modem keys
    // released before it put nothing on the line.
    QCOMPARE(board_->Read(1), std::string("\x1b"));
    QCOMPARE(T().Link.LinkState.load(), int(kOnline));
    QCOMPARE(T().Link.TakeLinkError().Code, kErrorNone);
    AnswerControlString(QStringLiteral("/27[2J"));
    // The number ends at the bracket: /27 gives ESC (0x1b), and "[2J" follows unchanged, four
    // bytes in all.
    QCOMPARE(board_->Read(4), std::string("\x1b[2J"));
  }

  void CtrlSpaceDisconnectsThenReconnects() {
    GoOnline();
    Release(Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(T().Link.LinkState.load(), int(kOffline));
    // The board is still there under the same path, so the second press can reopen the port
    // without asking for one.
    Release(Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(T().Link.LinkState.load(), int(kOnline));
    QCOMPARE(T().Link.CurrentPort().Path, board_->Path);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::ShortcutKeysTest)
#include "shortcut_keys_test.moc"

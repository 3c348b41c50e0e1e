// Logging and the snapshot view driven through the window under the offscreen platform.
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"

namespace vekta {

// Drives logging and the snapshot view through the actions of the command menu, as a user would,
// and checks the results in the terminal state behind the window. A new window is built before
// each test and destroyed after it, so T(), Entry() and View() are valid only between init() and
// cleanup(). The prompt for the log file is replaced by a lambda, so nothing waits for a user.
class CaptureCommandsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;

  Terminal& T() { return window_->State(); }
  QAction* Entry(MenuCommand command) { return FindEntry(&window_->CommandMenu(), command); }
  QPlainTextEdit& View() {
    return *window_->findChild<QPlainTextEdit*>(QStringLiteral("snapshotView"));
  }

 private slots:
  void init() { window_ = std::make_unique<MainWindow>(); }
  void cleanup() { window_.reset(); }

  void LoggingStartsInTheChosenFileAndTheMenuFollowsIt() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    bool modal = false;
    // The prompt runs inside trigger(), the only moment when the modal flag can be seen set. It is
    // sampled here and checked afterwards.
    window_->AskForLogFile = [&](QWidget*) {
      modal = T().Window.ModalDialogOpen;
      return path;
    };
    Entry(MenuCommand::StartLog)->trigger();
    QVERIFY(modal);
    QVERIFY(T().Log.Active());
    // The menu is not opened here, so the hook that refreshes its entries is called by hand.
    window_->OnCommandMenuAboutToShow();
    QVERIFY(!Entry(MenuCommand::StartLog)->isVisible());
    QVERIFY(Entry(MenuCommand::StopLog)->isVisible());
    T().ReceiveAll("logged\r\n");
    Entry(MenuCommand::StopLog)->trigger();
    QVERIFY(!T().Log.Active());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("logged\r\n"));
  }

  void ACancelledChoiceLogsNothing() {
    // A null path stands for a cancelled prompt.
    window_->AskForLogFile = [](QWidget*) { return QString(); };
    Entry(MenuCommand::StartLog)->trigger();
    QVERIFY(!T().Log.Active());
  }

  void TheSnapshotCoversTheGridUntilEscapeIsReleased() {
    T().ReceiveAll("hello\r\n  world   ");
    window_->show();
    Entry(MenuCommand::SelectCopyText)->trigger();
    QVERIFY(View().isVisible());
    QCOMPARE(View().size(), QSize(T().Screen.CellWidth() * T().Screen.Cols(),
                                  T().Screen.CellHeight() * T().Screen.Rows()));
    // Leading blanks stay and trailing ones go: "  world   " is shown as "  world", and the empty
    // rows below add no lines.
    QCOMPARE(View().toPlainText(), QStringLiteral("hello\n  world"));
    QVERIFY(View().isReadOnly());

    // Keys belong to the view: nothing is echoed on the terminal behind it.
    QTest::keyClick(&View(), Qt::Key_X);
    QTest::keyRelease(window_.get(), Qt::Key_A);
    QVERIFY(View().isVisible());
    QCOMPARE(T().Screen.MirrorRowText(2), std::string("  world"));

    QTest::keyRelease(window_.get(), Qt::Key_Escape);
    QVERIFY(!View().isVisible());
    QVERIFY(!window_->SnapshotShown());
    QCOMPARE(View().size(), QSize(94, 90));
    QCOMPARE(View().toPlainText(), QString());
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::CaptureCommandsTest)
#include "capture_commands_test.moc"

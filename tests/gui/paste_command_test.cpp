// The paste commands of the window under the offscreen platform: the menu entries that follow
// the paste, the clipboard and the file entries, and the transfer timer that paces the paste.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/program_file_dialog.h"

namespace vekta {

// Runs paste commands in a window that is marked online with no port behind it, and reads the
// outcome from the Terminal the window holds. A command, triggered from its menu entry or called
// as a handler, puts the converted text in Transfers.Paste; a transfer tick then moves it on to
// TxRing. Cases that look at the ring call that tick themselves, so what they find does not depend
// on time. init and cleanup give each case its own window, so no paste carries over.
class PasteCommandTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;

  Terminal& T() { return window_->State(); }
  QAction* Entry(MenuCommand command) { return FindEntry(&window_->CommandMenu(), command); }
  // Which of the paste menu and its cancel entry the menu shows now.
  QString Shown() {
    // No menu is opened here, so its about-to-show handler is called by hand to bring the entries
    // up to date with the paste.
    window_->OnCommandMenuAboutToShow();
    return QStringLiteral("%1 %2")
        .arg(Entry(MenuCommand::PasteMenu)->isVisible() ? "paste" : "-")
        .arg(Entry(MenuCommand::CancelPaste)->isVisible() ? "cancel" : "-");
  }
  std::string Queued() {
    std::string out(static_cast<size_t>(T().TxRing.Pending()), '\0');
    // Peek copies the bytes and Consume then drops as many as Peek reports, so a second call
    // returns just what was queued since the first.
    T().TxRing.Consume(
        T().TxRing.Peek(reinterpret_cast<uint8_t*>(out.data()), static_cast<int32_t>(out.size())));
    return out;
  }

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>();
    T().Link.LinkState = kOnline;  // no device: the worker leaves the transmit ring alone
  }
  void cleanup() {
    T().Link.LinkState = kOffline;
    window_.reset();
  }

  void EntriesComeUnderPasteWithCancelBesideIt() {
    QCOMPARE(Entry(MenuCommand::PasteMenu)->text(), QStringLiteral("paste"));
    QCOMPARE(Entry(MenuCommand::PasteClipboard)->text(), QStringLiteral("from clipboard"));
    QCOMPARE(Entry(MenuCommand::PasteFile)->text(), QStringLiteral("from text file"));
    QCOMPARE(Entry(MenuCommand::PasteClipboard)->parent(), Entry(MenuCommand::PasteMenu)->menu());
    QCOMPARE(Entry(MenuCommand::CancelPaste)->text(), QStringLiteral("CANCEL paste"));
  }

  void ClipboardPasteQueuesTheTextAndTheMenuOffersCancelUntilItEnds() {
    QCOMPARE(Shown(), QStringLiteral("paste -"));
    QGuiApplication::clipboard()->setText(QStringLiteral("10 PRINT 1  \n20 END\n"));
    Entry(MenuCommand::PasteClipboard)->trigger();
    // The two blanks before the first line end are gone, and each \n has become \r.
    QCOMPARE(T().Transfers.Paste.Text, std::string("10 PRINT 1\r20 END\r"));
    QCOMPARE(Shown(), QStringLiteral("- cancel"));
    Entry(MenuCommand::CancelPaste)->trigger();
    QVERIFY(!T().Transfers.Paste.Running());
    QCOMPARE(Shown(), QStringLiteral("paste -"));
  }

  void ClipboardTextGoesAsUtf8() {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("caf\xC3\xA9"));
    window_->OnPasteCommand(PasteSource::Clipboard);
    QCOMPARE(T().Transfers.Paste.Text, std::string("caf\xC3\xA9"));
  }

  void TheTransferTimerPacesThePasteAndFallsBackWhenItEnds() {
    QCOMPARE(window_->TransferInterval(), MainWindow::kTransferIntervalMs);
    QGuiApplication::clipboard()->setText(QStringLiteral("AB"));
    window_->OnPasteCommand(PasteSource::Clipboard);
    // One tick queues one character: of "AB", A goes to the ring and B is still waiting when the
    // paste is cancelled.
    window_->OnTransferTick();
    QCOMPARE(window_->TransferInterval(), PasteEngine::kPastingIntervalMs);
    QCOMPARE(Queued(), std::string("A"));
    window_->OnCancelPasteCommand();
    // The interval is checked after another tick, which finds no paste running; the empty ring
    // shows that B was dropped.
    window_->OnTransferTick();
    QCOMPARE(window_->TransferInterval(), PasteEngine::kIdleIntervalMs);
    QCOMPARE(Queued(), std::string());
  }

  void FileEntryPastesTheChosenFileAsLines() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prog.bas"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Covers both kinds of line end: \r\n becomes a single \r, and the last line, which has no end
    // in the file, gets one.
    file.write("10 PRINT 1\r\n20 END");
    file.close();
    bool modalWhileOpen = false;
    QString title;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
    window_->AskForProgramFile = [&](QWidget*, const QString& asked, QFileDialog::AcceptMode m) {
      // Sampled inside the callback because the flag is down again by the time trigger() returns.
      modalWhileOpen = T().Window.ModalDialogOpen;
      title = asked;
      mode = m;
      return path;
    };
    Entry(MenuCommand::PasteFile)->trigger();
    QCOMPARE(title, QStringLiteral("Open Existing File"));
    QCOMPARE(mode, QFileDialog::AcceptOpen);
    QVERIFY(modalWhileOpen);
    QVERIFY(!T().Window.ModalDialogOpen);
    QCOMPARE(T().Transfers.Paste.Text, std::string("10 PRINT 1\r20 END\r"));
  }

  void ProgramFileDialogsOfferBasicTextAndAllFiles() {
    QFileDialog save;
    ConfigureProgramFileDialog(save, QStringLiteral("XModem SAVE"), QFileDialog::AcceptSave);
    QCOMPARE(save.fileMode(), QFileDialog::AnyFile);
    QCOMPARE(save.defaultSuffix(), QStringLiteral("bas"));
    QVERIFY(!save.testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(!save.testOption(QFileDialog::ReadOnly));
    QFileDialog dialog;
    ConfigureProgramFileDialog(dialog, QStringLiteral("XModem LOAD"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("XModem LOAD"));
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("bas"));
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
    // ReadOnly keeps the user from renaming or deleting files or making folders from within the
    // load dialog.
    QVERIFY(dialog.testOption(QFileDialog::ReadOnly));
    QCOMPARE(dialog.nameFilters(), save.nameFilters());
    // Qt takes the patterns from the last parentheses, so the first pair is label text. The
    // bracketed pattern also catches mixed case such as prog.Bas where file names are
    // case-sensitive.
    QCOMPARE(dialog.nameFilters(), QStringList({"Basic Files (*.BAS) (*.bas *.BAS *.[bB][aA][sS])",
                                                "Text Files (*.TXT) (*.txt *.TXT *.[tT][xX][tT])",
                                                "All Files (*.*) (*)"}));
    QCOMPARE(dialog.directory().absolutePath(), QCoreApplication::applicationDirPath());
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::PasteCommandTest)
#include "paste_command_test.moc"

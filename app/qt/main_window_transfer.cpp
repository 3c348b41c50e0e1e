// The main window's side of the transfers: the transfer timer, and the paste commands.
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/qt/main_window.h"
#include "app/qt/program_file_dialog.h"
#include "app/qt/terminal_panel.h"
#include "transfer/program_file.h"
#include "transfer/upload_text.h"

namespace vekta {
namespace {

// The board takes bytes, and a text file's bytes go to it as they are: the clipboard's text
// goes as UTF-8, the encoding a file of the same text has here, so both entries send the same.
std::string ClipboardText() {
  return QGuiApplication::clipboard()->text().toUtf8().toStdString();
}

// Empty when the file cannot be read.
std::string FileLines(const QString& path) {
  std::string bytes;
  ReadProgramFile(path.toStdString(), bytes);
  return JoinFileLines(bytes);
}

std::optional<std::string> PathOrNothing(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

void MainWindow::OnTransferTick() {
  const int interval = transfers_->Run();
  if (interval != transferTimer_.interval()) transferTimer_.setInterval(interval);
  // The transfer wrote its counters on the terminal.
  panel_->RepaintChanged();
  const Terminal& t = *terminal_;
  arrivalsWanted_ = !destroyed_ && (t.Transfers.OwnsLink() || t.Transfers.Paste.Running());
}

// A transfer answers each block as soon as the board's bytes are in, and a paste sends its next
// line as soon as the echo of the last one is back, instead of at the next tick. Only one
// notice is in the queue at a time, and none while nothing is waiting for bytes. Bytes that find
// the window tick settled bring it back to its full pace.
void MainWindow::ListenForArrivals() {
  terminal_->Worker.Received = [this] {
    if (tickSettled_.exchange(false)) {
      QMetaObject::invokeMethod(this, &MainWindow::StirReceiveTick, Qt::QueuedConnection);
    }
    if (!arrivalsWanted_ || arrivalPosted_.exchange(true)) return;
    QMetaObject::invokeMethod(this, &MainWindow::OnDataArrived, Qt::QueuedConnection);
  };
}

void MainWindow::OnDataArrived() {
  arrivalPosted_ = false;
  if (destroyed_) return;
  transfers_->DataArrived();
  panel_->RepaintChanged();
}

std::optional<std::string> MainWindow::ChooseLoadFile() {
  const ModalDialogScope modal(terminal_->Window);
  return PathOrNothing(
      AskForProgramFile(this, QStringLiteral("XModem LOAD"), QFileDialog::AcceptOpen));
}

std::optional<std::string> MainWindow::ChooseSaveFile() {
  const ModalDialogScope modal(terminal_->Window);
  return PathOrNothing(
      AskForProgramFile(this, QStringLiteral("XModem SAVE"), QFileDialog::AcceptSave));
}

void MainWindow::ShowMessage(const std::string& text) {
  const ModalDialogScope modal(terminal_->Window);
  QString lines = QString::fromStdString(text);
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Vektalink"), lines, QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void MainWindow::CarryOut(KeyUpCommand command) {
  switch (command) {
    case KeyUpCommand::None:
      return;
    case KeyUpCommand::PasteClipboard:
      return OnPasteCommand(PasteSource::Clipboard);
    case KeyUpCommand::CancelPaste:
      return OnCancelPasteCommand();
    case KeyUpCommand::CloseSnapshot:
      return CloseSnapshot();
    case KeyUpCommand::VolumeDown:
      return OnVolumeKey(-1);
    case KeyUpCommand::VolumeUp:
      return OnVolumeKey(1);
    case KeyUpCommand::RingBell:
      return terminal_->Bells.Request();
    case KeyUpCommand::ResetTerminal:
      return OnClearResetCommand(ClearResetEntry::ResetTerminal);
    default:
      return CarryOutShortcut(command);
  }
}

void MainWindow::OnPasteCommand(PasteSource source) {
  if (source == PasteSource::TextFile && !enterKeys_->WaitEnterReleased()) return;
  if (terminal_->Transfers.Paste.Running()) return;
  terminal_->Paste.Start(source == PasteSource::Clipboard ? ClipboardText() : ChosenFileText());
}

void MainWindow::OnCancelPasteCommand() {
  terminal_->Paste.Cancel();
}

std::string MainWindow::ChosenFileText() {
  const ModalDialogScope modal(terminal_->Window);
  const QString path =
      AskForProgramFile(this, QStringLiteral("Open Existing File"), QFileDialog::AcceptOpen);
  return path.isEmpty() ? std::string() : FileLines(path);
}

}  // namespace vekta

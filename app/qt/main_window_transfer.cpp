// The main window's side of the transfers: the transfer timer, and the paste commands.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include "app/qt/main_window.h"
#include "app/qt/program_file_dialog.h"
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
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return JoinFileLines(file.readAll().toStdString());
}

}  // namespace

void MainWindow::OnTransferTick() {
  const int interval = terminal_->Paste.Tick();
  if (interval != transferTimer_.interval()) transferTimer_.setInterval(interval);
}

void MainWindow::OnPasteCommand(PasteSource source) {
  if (source == PasteSource::TextFile) enterKeys_->WaitEnterReleased();
  if (terminal_->Transfers.Paste.Running()) return;
  terminal_->Paste.Start(source == PasteSource::Clipboard ? ClipboardText() : ChosenFileText());
}

void MainWindow::OnCancelPasteCommand() {
  terminal_->Paste.Cancel();
}

std::string MainWindow::ChosenFileText() {
  bool& modal = terminal_->Window.ModalDialogOpen;
  modal = true;
  const QString path = OpenProgramFile(this, QStringLiteral("Open Existing File"));
  modal = false;
  return path.isEmpty() ? std::string() : FileLines(path);
}

}  // namespace vekta

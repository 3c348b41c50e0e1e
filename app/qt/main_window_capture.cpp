// Getting text out of the terminal: logging what it receives into a file, and the snapshot view
// of the screen's text for copying.
#include <QFileDialog>

#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"
#include "transfer/qt/snapshot_view.h"

namespace vekta {

QString ChooseLogFile(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Save File As"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void MainWindow::OnStartLogCommand() {
  enterKeys_->WaitEnterReleased();
  QString path;
  {
    const ModalDialogScope modal(terminal_->Window);
    path = AskForLogFile(this);
  }
  if (!path.isEmpty()) terminal_->Log.Start(path.toStdString());
}

void MainWindow::OnStopLogCommand() {
  terminal_->Log.Stop();
}

void MainWindow::OnSnapshotCommand() {
  enterKeys_->WaitEnterReleased();
  snapshot_->Open(terminal_->Screen, rasterizer_.Font());
  terminal_->Transfers.SnapshotVisible = true;
}

void MainWindow::CloseSnapshot() {
  terminal_->Transfers.SnapshotVisible = false;
  snapshot_->Close();
  setFocus();
}

bool MainWindow::SnapshotShown() const {
  return terminal_->Transfers.SnapshotVisible;
}

}  // namespace vekta

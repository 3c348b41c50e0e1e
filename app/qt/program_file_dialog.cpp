/*
 * Sets up and runs the dialog that asks for a program file, to open or to save by the accept mode.
 * ChooseProgramFile has ConfigureProgramFileDialog prepare a dialog, runs it modally and returns
 * the first path selected, or an empty string.
 */
#include "app/qt/program_file_dialog.h"

#include <QCoreApplication>
#include <QStringList>

namespace vekta {

void ConfigureProgramFileDialog(QFileDialog& dialog, const QString& title,
                                QFileDialog::AcceptMode mode) {
  dialog.setWindowTitle(title);
  dialog.setAcceptMode(mode);
  const bool open = mode == QFileDialog::AcceptOpen;
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("bas"));
  // The patterns stay out of sight; the captions name the usual suffix.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // In Qt's own dialog ReadOnly blocks renaming, deleting and making folders; when saving, these
  // stay possible.
  dialog.setOption(QFileDialog::ReadOnly, open);
  dialog.setNameFilters({
      QStringLiteral("Basic Files (*.BAS) (*.bas *.BAS *.[bB][aA][sS])"),
      QStringLiteral("Text Files (*.TXT) (*.txt *.TXT *.[tT][xX][tT])"),
      QStringLiteral("All Files (*.*) (*)"),
  });
  dialog.setDirectory(QCoreApplication::applicationDirPath());
}

QString ChooseProgramFile(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  ConfigureProgramFileDialog(dialog, title, mode);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace vekta

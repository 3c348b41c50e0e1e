/*
 * Shows a modal information box that blocks the caller until it is closed.
 */
#include "app/qt/dialog_message.h"

#include <QMessageBox>

namespace vekta {

void ShowDialogMessage(QWidget* parent, const std::string& text) {
  QString lines = QString::fromStdString(text);
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(QMessageBox::Information, parent->windowTitle(), lines, QMessageBox::Ok, parent);
  // Otherwise Qt could take the text for markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace vekta

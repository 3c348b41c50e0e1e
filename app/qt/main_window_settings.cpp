// The settings file: read before the window is laid out, written when the program ends.
#include <QFontInfo>
#include <QMessageBox>
#include <cstdlib>

#include "app/qt/font_preview.h"
#include "app/qt/main_window.h"
#include "app/settings_apply.h"
#include "app/settings_file.h"
#include "app/settings_range.h"

namespace vekta {

// The order matters: the values are read, brought into range, and only then handed to the terminal
// and the font. After an incomplete read only the palette is replaced here.
void MainWindow::ReadSettings() {
  // getenv returns null for a variable that is not set, so SettingsPath has to accept null for
  // either argument.
  settingsPath_ = SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (ReadSettingsFile(settingsPath_, settings_) != SettingsRead::Complete) {
    settings_.Palette = DefaultPalette;
  }
  BringIntoRange(settings_);
  ApplySettings(settings_, *terminal_);
  ApplyFont();
}

// The cell is what "#" measures in the font, with the adjustments added.
void MainWindow::ApplyFont() {
  // The font is set before HashSize() measures it; the other order would give the geometry the old
  // font's cell.
  rasterizer_.SetFont(FontOf(settings_.FontName, ChosenFontSize(settings_)));
  rasterizer_.SetPlacement({settings_.TextOffsetX, settings_.TextOffsetY, settings_.CentreGlyphX,
                            settings_.CentreGlyphY});
  const QSize hash = rasterizer_.HashSize();
  terminal_->ApplyGeometry(GeometryOf(settings_, hash.width(), hash.height()));
}

void MainWindow::WriteSettings() {
  TakeSettings(*terminal_, settings_);
  const QFontInfo font(rasterizer_.Font());
  settings_.FontName = rasterizer_.Font().family().toStdString();
  // QFontInfo reports the font the system really matched, while the family saved above is the one
  // asked for.
  settings_.FontPoints = font.pointSize();
  // Stored negated: 16 pixels becomes -16.
  settings_.FontHeight = -font.pixelSize();
  const SettingsWrite result = WriteSettingsFile(settingsPath_, settings_);
  if (result == SettingsWrite::Written) return;
  QString text = QString::fromStdString(SettingsWriteMessage(result, settingsPath_));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
  // As plain text, a "<" in the path is shown and not read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace vekta

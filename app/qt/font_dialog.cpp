/*
 * Runs the font dialog from timer ticks and control signals. The first show starts a listing that
 * adds families slice by slice; at its end the current font is selected, and the list's signal
 * leads to the first Refresh. Later changes to the controls also go through Refresh, which reads
 * the widgets, redraws the preview and stores the fit that OK tests. The edited record keeps its
 * old values until OK writes the widgets' values into it.
 */
#include "app/qt/font_dialog.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <utility>

#include "app/qt/dialog_message.h"
#include "screen/text_canvas.h"

namespace vekta {
namespace {

// The event loop runs between slices, so a long font list does not freeze the dialog.
constexpr int kFamiliesPerSlice = 4;
constexpr int kMagnifierIntervalMs = 15;
constexpr int kMagnification = 5;

// A background colour, or the default one.
void Tint(QWidget* widget, QPalette::ColorRole role, std::optional<QColor> colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour.value_or(QPalette().color(role)));
  widget->setPalette(palette);
}

// Without the blocker the change would run Refresh while other controls may still hold old values.
void SetQuietly(QSpinBox* box, int value) {
  const QSignalBlocker quiet(box);
  box->setValue(value);
}

void SetQuietly(QCheckBox* box, bool checked) {
  const QSignalBlocker quiet(box);
  box->setChecked(checked);
}

}  // namespace

FontDialog::FontDialog(const FontChoice& choice, GlyphTable& glyphs,
                       std::function<void()> glyphsChanged, QWidget* parent)
    : QDialog(parent), choice_(choice), glyphs_(glyphs), glyphsChanged_(std::move(glyphsChanged)) {
  Families = SystemFontFamilies;
  Measure = QtTextWidth;
  ShowRefusal = [this](const std::string& text) { ShowDialogMessage(this, text); };
  // A zero interval fires as soon as the event loop has handled its waiting events.
  listTimer_.setInterval(0);
  magnifierTimer_.setInterval(kMagnifierIntervalMs);
  BuildControls();
}

FontDialog::~FontDialog() {
  // The wait cursor belongs to the whole application, so a dialog destroyed while still listing
  // has to give it back.
  EndBusy();
}

void FontDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The exchange clears the flag, so showing the dialog again does not list the fonts again.
  if (std::exchange(listPending_, false)) StartListing();
}

void FontDialog::StartListing() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  busy_ = true;
  fontList_->clear();
  ShowSize(SizingOf(choice_));
  // The listing must exist before the timer starts, because ListSlice dereferences it.
  listing_.emplace(Families(), choice_.FontName);
  listTimer_.start();
}

void FontDialog::ListSlice() {
  for (const std::string& family : listing_->Next(kFamiliesPerSlice, Measure)) {
    fontList_->addItem(QString::fromStdString(family));
  }
  fontLabel_->setText(QString::fromStdString(FontCountText(listing_->Count())));
  if (!listing_->Done()) return;
  listTimer_.stop();
  // After "show all fonts" the user's selection and settings stay. Refresh puts the font's
  // description back over the count, or leaves the count if no font is selected.
  if (showingAll_) return Refresh();
  FinishListing();
}

void FontDialog::FinishListing() {
  PreselectCurrentFont();
  const CellSize limits = CellLimits(choice_);
  widthLimit_->setText(QString::fromStdString(WidthLimitText(limits)));
  heightLimit_->setText(QString::fromStdString(HeightLimitText(limits)));
  EndBusy();
  showAllBox_->setEnabled(true);
}

void FontDialog::PreselectCurrentFont() {
  const QList<QListWidgetItem*> found =
      fontList_->findItems(QString::fromStdString(choice_.FontName), Qt::MatchFixedString);
  // With no match nothing is selected and the tuning controls stay disabled; the yellow label asks
  // the user to pick a font, and the first Refresh clears the colour.
  if (found.isEmpty()) return Tint(cellLabel_, QPalette::Window, Qt::yellow);
  ShowSize(SizingOf(choice_));
  const int values[] = {choice_.ExtraWidth, choice_.ExtraHeight, choice_.TextOffsetX,
                        choice_.TextOffsetY};
  for (int i = 0; i < 4; ++i) SetQuietly(adjustments_[i], values[i]);
  SetQuietly(centreXBox_, choice_.CentreGlyphX);
  SetQuietly(centreYBox_, choice_.CentreGlyphY);
  SetQuietly(slashedZeroBox_, choice_.SlashedZero);
  // This comes last because it triggers Refresh, which reads the controls set above.
  fontList_->setCurrentItem(found.first());
}

void FontDialog::EndBusy() {
  // The flag pairs one restore with each override, although both FinishListing and the destructor
  // call this.
  if (std::exchange(busy_, false)) QGuiApplication::restoreOverrideCursor();
}

void FontDialog::OnShowAllFonts() {
  // The box is enabled only by FinishListing, so by the time it is clicked the listing exists.
  // Hiding it makes this a one-time choice.
  showAllBox_->hide();
  showingAll_ = true;
  listing_->ListAll();
  listTimer_.start();
}

FontSize FontDialog::ShownSize() const {
  return {pointsUnit_, sizeBox_->value()};
}

void FontDialog::ShowSize(const FontSize& size) {
  pointsUnit_ = size.Points;
  unitButton_->setText(size.Points ? QStringLiteral("points") : QStringLiteral("pixels"));
  SetQuietly(sizeBox_, size.Value);
}

// The same number in the other unit would not change the spin box, so the preview is refreshed
// here rather than by its signal.
void FontDialog::OnUnitClicked() {
  ShowSize(SwitchUnit(ShownSize(), ScreenDpi()));
  Refresh();
}

void FontDialog::Refresh() {
  const QListWidgetItem* font = fontList_->currentItem();
  // Looks, cell size and preview all need a family, so nothing is updated before one is selected.
  if (font == nullptr) return;
  previewPanel_->show();
  widthLimit_->show();
  heightLimit_->show();
  Tint(cellLabel_, QPalette::Window, std::nullopt);
  Tint(sizeBox_, QPalette::Base, Qt::yellow);
  // This runs before Look(), which reads the offsets that may be set to 0 here.
  LockCentredOffsets();
  // The preview is drawn from this same table, so the zero is switched before rendering.
  glyphs_.SetSlashedZero(slashedZeroBox_->isChecked());
  if (glyphsChanged_) glyphsChanged_();
  const PreviewLook look = Look();
  ShowFit(look.Cell);
  // Stops the panning timer first, or it would go on moving the new image, which is shown at
  // normal size.
  Unzoom();
  ShowPreview(RenderFontPreview(look, glyphs_));
  fontLabel_->setText(QString::fromStdString(
      FontDescription(font->text().toStdString(), ShownSize(), ScreenDpi())));
  QFont bold = fontLabel_->font();
  bold.setBold(true);
  fontLabel_->setFont(bold);
  cellLabel_->setText(QString::fromStdString(CellSizeText(look.Cell)));
  SetTuningEnabled(true);
}

// A centred glyph has no offset: the offset shows 0 and cannot be edited.
void FontDialog::LockCentredOffsets() {
  const std::pair<QCheckBox*, QSpinBox*> pairs[] = {{centreXBox_, adjustments_[kOffsetX]},
                                                    {centreYBox_, adjustments_[kOffsetY]}};
  for (const auto& [centre, offset] : pairs) {
    if (centre->isChecked()) SetQuietly(offset, 0);
    offset->setReadOnly(centre->isChecked());
  }
}

// The cell is measured in the plain font; the test styles only change how glyphs are drawn.
PreviewLook FontDialog::Look() const {
  PreviewLook look;
  look.Font = FontOf(fontList_->currentItem()->text().toStdString(), ShownSize());
  look.Cell = AdjustedCell(HashCell(look.Font), adjustments_[kWidth]->value(),
                           adjustments_[kHeight]->value());
  look.Placement = {adjustments_[kOffsetX]->value(), adjustments_[kOffsetY]->value(),
                    centreXBox_->isChecked(), centreYBox_->isChecked()};
  look.FontStyle = (underline_ ? kUnderline : 0) | (bold_ ? kBold : 0);
  return look;
}

void FontDialog::ShowFit(CellSize cell) {
  // The result is kept because OnOk bases its refusal on the last fit shown. One width label turns
  // red for both width limits.
  fit_ = FitOf(cell, CellLimits(choice_));
  const auto red = [](bool on) { return on ? std::optional<QColor>(Qt::red) : std::nullopt; };
  Tint(widthLimit_, QPalette::Window, red(fit_.TooWide || fit_.TooNarrow));
  Tint(heightLimit_, QPalette::Window, red(fit_.TooHigh));
}

void FontDialog::ShowPreview(const QImage& image) {
  // The unmagnified image is kept, so the magnifier can scale from it and later put it back.
  preview_ = image;
  previewImage_->setPixmap(QPixmap::fromImage(image));
  previewImage_->setGeometry(QRect(QPoint(0, 0), image.size()));
  previewPanel_->setFixedSize(image.size());
}

void FontDialog::Unzoom() {
  zoomed_ = false;
  magnifierTimer_.stop();
}

bool FontDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == previewImage_ && event->type() == QEvent::MouseButtonPress) {
    ToggleMagnifier();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The panel keeps its size, so only the part under the mouse shows magnified.
void FontDialog::ToggleMagnifier() {
  if (zoomed_) {
    // This only resets the state; ShowPreview then restores the picture, its size and its
    // position.
    Unzoom();
    return ShowPreview(preview_);
  }
  zoomed_ = true;
  // Fast transformation does no smoothing, so each pixel becomes a sharp 5 x 5 block; a
  // 289-pixel-wide preview becomes 1445 wide.
  const QImage big = preview_.scaled(preview_.size() * kMagnification, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
  previewImage_->setPixmap(QPixmap::fromImage(big));
  previewImage_->resize(big.size());
  magnifierTimer_.start();
}

void FontDialog::PanMagnifier() {
  // The position is taken relative to the panel, since the image itself moves. Polling the pointer
  // needs no mouse tracking on the widgets.
  const QPoint mouse = previewPanel_->mapFromGlobal(QCursor::pos());
  previewImage_->move(MagnifierOffset(previewPanel_->width(), previewImage_->width(), mouse.x()),
                      MagnifierOffset(previewPanel_->height(), previewImage_->height(), mouse.y()));
}

void FontDialog::OnOk() {
  const QListWidgetItem* font = fontList_->currentItem();
  // The font may be null up to here; the lines below rely on the refusal to stop that case.
  if (const auto refusal = FontRefusal(font != nullptr, fit_)) return ShowRefusal(*refusal);
  choice_.FontName = font->text().toStdString();
  Report(ShownSize(), ScreenDpi(), choice_);
  choice_.ExtraWidth = adjustments_[kWidth]->value();
  choice_.ExtraHeight = adjustments_[kHeight]->value();
  choice_.TextOffsetX = adjustments_[kOffsetX]->value();
  choice_.TextOffsetY = adjustments_[kOffsetY]->value();
  choice_.CentreGlyphX = centreXBox_->isChecked();
  choice_.CentreGlyphY = centreYBox_->isChecked();
  choice_.SlashedZero = slashedZeroBox_->isChecked();
  accept();
}

}  // namespace vekta

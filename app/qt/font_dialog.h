// The font dialog: the monospaced fonts of the system (listed a few at a time while the dialog
// is open), the size in points or pixels, the cell adjustments and glyph placement, "/ zero"
// acting on the terminal's glyph table at once, and a preview grid drawn as the terminal draws,
// with a magnifier. It edits a copy of the record; the caller takes Choice() after OK.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/font_dialog_rules.h"
#include "app/qt/font_preview.h"
#include "screen/glyph_table.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace vekta {

class FontDialog final : public QDialog {
  Q_OBJECT

 public:
  // `glyphsChanged` tells the terminal that "/ zero" changed its glyph table.
  FontDialog(const FontChoice& choice, GlyphTable& glyphs, std::function<void()> glyphsChanged,
             QWidget* parent = nullptr);
  ~FontDialog() override;

  const FontChoice& Choice() const { return choice_; }
  bool Listing() const { return listTimer_.isActive(); }

  // Replaceable before the dialog is first shown, so that tests choose what the system has.
  std::function<std::vector<std::string>()> Families;
  FontMeasurer Measure;
  // Shows why OK keeps the dialog open; replaceable so that tests read the text.
  std::function<void(const std::string&)> ShowRefusal;

  void OnOk();
  void OnUnitClicked();
  void OnShowAllFonts();
  void ToggleMagnifier();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum Adjustment { kWidth, kHeight, kOffsetX, kOffsetY };

  void BuildControls();
  QWidget* BuildTuning();
  QWidget* BuildPreview();
  QSpinBox* MakeAdjustment(const char* name);
  void SetTuningEnabled(bool enabled);
  void ConnectControls();
  void StartListing();
  void ListSlice();
  void FinishListing();
  void PreselectCurrentFont();
  FontSize ShownSize() const;
  void ShowSize(const FontSize& size);
  void Refresh();
  void LockCentredOffsets();
  PreviewLook Look() const;
  void ShowFit(CellSize cell);
  void ShowPreview(const QImage& image);
  void Unzoom();
  void PanMagnifier();
  void EndBusy();

  FontChoice choice_;
  GlyphTable& glyphs_;
  std::function<void()> glyphsChanged_;
  std::optional<FontListing> listing_;
  bool listPending_ = true;
  bool showingAll_ = false;
  bool busy_ = false;
  bool pointsUnit_ = true;
  QTimer listTimer_;
  QTimer magnifierTimer_;
  bool zoomed_ = false;
  bool underline_ = false, bold_ = false;
  CellFit fit_;
  QImage preview_;

  QListWidget* fontList_ = nullptr;
  QCheckBox* showAllBox_ = nullptr;
  QLabel* fontLabel_ = nullptr;
  QLabel* cellLabel_ = nullptr;
  QLabel* widthLimit_ = nullptr;
  QLabel* heightLimit_ = nullptr;
  QSpinBox* sizeBox_ = nullptr;
  QPushButton* unitButton_ = nullptr;
  QCheckBox* slashedZeroBox_ = nullptr;
  std::array<QSpinBox*, 4> adjustments_{};
  QCheckBox* centreXBox_ = nullptr;
  QCheckBox* centreYBox_ = nullptr;
  QPushButton* underlineButton_ = nullptr;
  QPushButton* boldButton_ = nullptr;
  QWidget* previewPanel_ = nullptr;
  QLabel* previewImage_ = nullptr;
};

}  // namespace vekta

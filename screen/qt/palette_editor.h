// The palette editor: sixteen colour labels in two columns (the normal colours and their bright
// counterparts), three colour controls acting on the selected label, resets to the built-in or
// random colours, Save and Cancel. It edits a copy; the caller takes Colours() after Save.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "screen/palette_editing.h"

class QLabel;
class QSpinBox;

namespace vekta {

class PaletteEditor final : public QDialog {
  Q_OBJECT

 public:
  PaletteEditor(const PaletteTable& userPalette, QWidget* parent = nullptr);

  const PaletteTable& Colours() const { return editing_.Colours(); }
  QLabel* EntryLabel(int entry) const { return entryLabels_[entry]; }

  // Whether the resets draw random colours (Ctrl held when the button is clicked).
  std::function<bool()> CtrlHeld;
  std::function<PaletteColour()> RandomColour;

  void OnPaletteEntryClicked(int entry);
  void OnResetOne();
  void OnResetAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QLabel* MakeEntryLabel(int entry);
  void OnColourControlChanged();
  PaletteEditing::ColourSource ResetSource() const;
  void ShowColours();
  void ShowSelectedInControls();
  void HighlightSelected();

  PaletteEditing editing_;
  std::array<QLabel*, 16> entryLabels_{};
  std::array<QSpinBox*, 3> colourControls_{};  // red, green, blue
};

}  // namespace vekta

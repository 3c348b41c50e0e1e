// The colour entries of the command menu: the default text colour with the black/white swap,
// the dimmable-text mode, and the palette editor.
#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/status_strip.h"
#include "screen/colour_choice.h"

namespace vekta {

void MainWindow::AddColourEntries() {
  using enum MenuCommand;
  QMenu* fontColour = AddSubmenu(commandMenu_, {FontColourMenu, "font colour"});
  // Positions count from 0 but colour choices from 1, so Red at position 0 calls
  // OnFontColourCommand(1) and the swap at position 7 sends 8. The initial mark takes the 1 off
  // again.
  AddRadioGroup(
      fontColour,
      {{FontColourRed, "Red"},
       {FontColourGreen, "Green"},
       {FontColourYellow, "Yellow"},
       {FontColourBlue, "Blue"},
       {FontColourMagenta, "Magenta"},
       {FontColourCyan, "Cyan"},
       {FontColourWhite, "WHITE"},
       {FontColourSwap, "swap B/W"}},
      [this](int position) { OnFontColourCommand(position + 1); },
      FontColourChoice(terminal_->Screen) - 1);
  QMenu* dim = AddSubmenu(commandMenu_, {DimMenu, "dimmable text"});
  // The position is stored unchanged as DimMode, so the order of these entries fixes its values:
  // enabled 0, bright #1 1, bright #2 2.
  AddRadioGroup(
      dim, {{DimEnabled, "enabled"}, {DimBright1, "bright #1"}, {DimBright2, "bright #2"}},
      [this](int mode) { OnDimModeCommand(mode); }, terminal_->Screen.DimMode);
  AddEntry(commandMenu_, {PaletteEditor, "palette editor"}, [this] { OnPaletteEditorCommand(); });
}

void MainWindow::OnFontColourCommand(int choice) {
  ChooseFontColour(terminal_->Screen, choice);
  RecolourFrame();
}

void MainWindow::OnDimModeCommand(int mode) {
  terminal_->Screen.DimMode = mode;
}

void MainWindow::OnPaletteEditorCommand() {
  enterKeys_->WaitEnterReleased();
  TextScreen& screen = terminal_->Screen;
  vekta::PaletteEditor editor(UserPalette(screen), this);
  {
    const ModalDialogScope modal(terminal_->Window);
    // Cancelling leaves the screen's palette untouched. The scope ends the modal state on this
    // return too, and otherwise before the new colours are applied.
    if (RunPaletteEditor(editor) != QDialog::Accepted) return;
  }
  SetUserPalette(screen, editor.Colours());
  RecolourFrame();
}

// Needs frame_ to exist, so LayOutWidgets creates it first. Call this after any change that can
// touch palette entry 0, or the frame keeps its old colour.
void MainWindow::RecolourFrame() {
  SetBackground(frame_, QColor::fromRgb(PixelOf(terminal_->Screen.Palette[0])));
}

}  // namespace vekta

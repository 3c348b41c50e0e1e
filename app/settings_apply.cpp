/*
 * Copies settings between an AppSettings record and the terminal's link, glyphs, screen and bells,
 * with one function for each direction.
 */
#include "app/settings_apply.h"

#include "screen/colour_choice.h"

namespace vekta {

void ApplySettings(const AppSettings& s, Terminal& terminal) {
  terminal.Link.SetRememberedPort(s.Port);
  terminal.Glyphs.SetSlashedZero(s.SlashedZero);
  ChooseFontColour(terminal.Screen, s.FontColour);
  terminal.Screen.DimMode = s.DimMode;
  SetUserPalette(terminal.Screen, s.Palette);
  terminal.Bells.SetVolume(s.BellVolume);
}

void TakeSettings(const Terminal& terminal, AppSettings& s) {
  s.Port = terminal.Link.RememberedPort();
  // ApplySettings does not set the columns and rows, so a caller that restores a saved screen size
  // must do so itself.
  s.Cols = terminal.Screen.Cols();
  s.Rows = terminal.Screen.Rows();
  s.SlashedZero = terminal.Glyphs.SlashedZero();
  s.FontColour = FontColourChoice(terminal.Screen);
  s.DimMode = terminal.Screen.DimMode;
  s.Palette = UserPalette(terminal.Screen);
  s.BellVolume = terminal.Bells.Volume();
}

}  // namespace vekta

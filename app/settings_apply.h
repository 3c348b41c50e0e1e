// The settings handed to the parts that own them, and taken back from them for saving. The
// font, the glyph placement and the cell adjustments belong to the window, which applies them.
#pragma once

#include "app/app_settings.h"
#include "app/terminal.h"

namespace vekta {

// The remembered port, slashed zero, the colour choices, the palette and the bell volume. The
// palette comes after the font colour, whose black/white swap it is complemented for.
void ApplySettings(const AppSettings& settings, Terminal& terminal);

// The same values, and the screen's columns and rows, as the terminal holds them now.
void TakeSettings(const Terminal& terminal, AppSettings& settings);

}  // namespace vekta

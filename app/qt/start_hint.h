// The hint shown until the first text reaches the second row: drawn straight onto the text
// layer's pixels, so that it is not part of the screen's text and anything written there
// covers it.
#pragma once

#include <QFont>

#include "screen/palette.h"
#include "screen/text_layer.h"

namespace vekta {

inline constexpr const char* kStartHint = "  press Alt-M to view command menu...";

// In italics of the terminal font, on the second text row.
void DrawStartHint(TextLayer& layer, const QFont& terminalFont, PaletteColour ink,
                   PaletteColour paper);

}  // namespace vekta

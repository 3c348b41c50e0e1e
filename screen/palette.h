// The 16-colour palette and the rule that picks a cell's colours from the attributes.
#pragma once

#include <array>
#include <cstdint>

namespace vekta {

// A colour as the palette stores it: red + 256 * green + 65536 * blue.
using PaletteColour = uint32_t;
using PaletteTable = std::array<PaletteColour, 16>;

extern const PaletteTable DefaultPalette;

// Captions of the palette editor, one per entry.
extern const std::array<const char*, 16> PaletteCaptions;

enum DimModes : int { kDimEnabled = 0, kDimBright1 = 1, kDimBright2 = 2 };

struct CellColours {
  PaletteColour Glyph;
  PaletteColour Fill;
};

// Normal text uses the bright half of the palette; SGR 2 (dim) selects the normal half unless a
// bright mode is chosen; reverse swaps glyph and fill.
CellColours ColoursOf(const PaletteTable& palette, int dimMode, int curFg, int curBg, bool dimFlag,
                      bool reverse);

constexpr PaletteColour ColourOf(int red, int green, int blue) {
  return static_cast<PaletteColour>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int RedOf(PaletteColour c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(PaletteColour c) {
  return static_cast<int>(c >> 8 & 0xFF);
}
constexpr int BlueOf(PaletteColour c) {
  return static_cast<int>(c >> 16 & 0xFF);
}

// 0xFFRRGGBB, the layout of a 32-bit RGB image pixel.
constexpr uint32_t PixelOf(PaletteColour c) {
  return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

}  // namespace vekta

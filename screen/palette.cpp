/*
 * Holds the built-in colours and captions, and turns a cell's attributes into a glyph and a fill
 * colour by indexing a palette.
 */
#include "screen/palette.h"

namespace vekta {

const PaletteTable DefaultPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

const std::array<const char*, 16> PaletteCaptions = {
    "BLACK", "Red", "Green", "Yellow", "Blue", "Magenta", "Cyan", "WHITE",
    "Gray",  "Red", "Green", "Yellow", "Blue", "Magenta", "Cyan", "WHITE",
};

CellColours ColoursOf(const PaletteTable& palette, int dimMode, int curFg, int curBg, bool dimFlag,
                      bool reverse) {
  int fgBright = 8;
  int bgBright = 0;
  if (dimMode == kDimEnabled) {
    fgBright = dimFlag ? 0 : 8;
  } else if (dimMode == kDimBright2) {
    // Background 0 stays at entry 0 here, while background 4 becomes entry 12.
    bgBright = curBg == 0 ? 0 : 8;
  }
  // The mask keeps the index within the 16 entries.
  CellColours c{palette[(curFg + fgBright) & 15], palette[(curBg + bgBright) & 15]};
  if (reverse) return {c.Fill, c.Glyph};
  return c;
}

}  // namespace vekta

/*
 * Applies the font colour choices to a screen's palette and pen, and converts between the palette
 * in force and the one the user edits. SwapBlackWhite records that entries 0 and 15 are
 * complemented, so flag and palette must change together. Complementing a 24-bit colour twice
 * restores it, so InvertBW both applies and undoes the swap.
 */
#include "screen/colour_choice.h"

#include <algorithm>

namespace vekta {
namespace {

constexpr PaletteColour kWhite = 0xFFFFFF;

}  // namespace

void InvertBW(PaletteTable& palette) {
  palette[0] = kWhite - (palette[0] & kWhite);
  palette[15] = kWhite - (palette[15] & kWhite);
}

void ChooseFontColour(TextScreen& screen, int choice) {
  if (screen.SwapBlackWhite) {
    InvertBW(screen.Palette);
    screen.SwapBlackWhite = false;
  }
  // The swap choice, 8, clamps to 7 and so selects white.
  screen.DefaultFg = std::clamp(choice, 1, 7);
  Pen pen = screen.CurrentPen();
  pen.Fg = screen.DefaultFg;
  screen.SetPen(pen);
  if (choice == kSwapBlackWhiteChoice) {
    InvertBW(screen.Palette);
    screen.SwapBlackWhite = true;
  }
}

int FontColourChoice(const TextScreen& screen) {
  return screen.SwapBlackWhite ? kSwapBlackWhiteChoice : screen.DefaultFg;
}

PaletteTable UserPalette(const TextScreen& screen) {
  PaletteTable palette = screen.Palette;
  if (screen.SwapBlackWhite) InvertBW(palette);
  return palette;
}

void SetUserPalette(TextScreen& screen, const PaletteTable& palette) {
  screen.Palette = palette;
  if (screen.SwapBlackWhite) InvertBW(screen.Palette);
}

// Integer luma (Rec. 709 weights), so the choice never depends on rounding.
PaletteColour ContrastingText(PaletteColour colour) {
  const int luma = (RedOf(colour) * 2126 + GreenOf(colour) * 7152 + BlueOf(colour) * 722) / 10000;
  return luma < 128 ? kWhite : 0;
}

}  // namespace vekta

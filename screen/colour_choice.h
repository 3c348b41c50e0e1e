// The user's colour choices on top of the palette: the default text colour with the black/white
// swap (the "font colour" menu), and the palette as the user sees it, without the swap.
#pragma once

#include "screen/palette.h"
#include "screen/text_screen.h"

namespace vekta {

// Choices 1..7 are the default text colours Red .. WHITE; 8 swaps black and white.
inline constexpr int kFontColourCount = 8;
inline constexpr int kSwapBlackWhiteChoice = 8;

// Complements palette entries 0 and 15: black text on a white ground with the built-in colours.
void InvertBW(PaletteTable& palette);

// Any choice undoes a swap in force first; the default and current text colour become the
// choice, white for the swap. Text already on the screen keeps its colours.
void ChooseFontColour(TextScreen& screen, int choice);

// 8 while black and white are swapped, the default text colour otherwise.
int FontColourChoice(const TextScreen& screen);

// The palette with entries 0 and 15 as the user chose them, whether or not they are swapped.
PaletteTable UserPalette(const TextScreen& screen);
void SetUserPalette(TextScreen& screen, const PaletteTable& palette);

// White or black, whichever reads better on the colour.
PaletteColour ContrastingText(PaletteColour colour);

}  // namespace vekta

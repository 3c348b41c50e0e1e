/*
 * Checks the font colour choice on a rig's screen: the black and white swap changes the palette,
 * an ordinary choice changes the default and current pen colour. Both go through ChooseFontColour,
 * and FontColourChoice reads the choice back from the screen.
 */
#include "screen/colour_choice.h"

#include <gtest/gtest.h>

#include "tests/support/screen_rig.h"

namespace vekta {
namespace {

using testing::ScreenRig;

TEST(ColourChoice, SwapMakesBlackTextOnWhiteAndAnyColourUndoesIt) {
  ScreenRig rig;
  TextScreen& s = rig.Screen;
  ChooseFontColour(s, kSwapBlackWhiteChoice);
  EXPECT_EQ(s.Palette[0], 0xFFFFFFu);
  EXPECT_EQ(s.Palette[15], 0x000000u);
  EXPECT_EQ(s.DefaultFg, 7);
  EXPECT_EQ(FontColourChoice(s), kSwapBlackWhiteChoice);

  ChooseFontColour(s, 6);  // Cyan
  EXPECT_EQ(s.Palette, DefaultPalette);
  EXPECT_EQ(s.DefaultFg, 6);
  EXPECT_EQ(s.CurrentPen().Fg, 6);
  EXPECT_EQ(FontColourChoice(s), 6);
}

TEST(ColourChoice, ChoosingTheSwapTwiceSwapsOnce) {
  ScreenRig rig;
  ChooseFontColour(rig.Screen, kSwapBlackWhiteChoice);
  ChooseFontColour(rig.Screen, kSwapBlackWhiteChoice);
  // A second inversion would have brought back 0x000000.
  EXPECT_EQ(rig.Screen.Palette[0], 0xFFFFFFu);
}

TEST(ColourChoice, TheUserPaletteIsTheOneBeforeTheSwap) {
  ScreenRig rig;
  TextScreen& s = rig.Screen;
  ChooseFontColour(s, kSwapBlackWhiteChoice);
  EXPECT_EQ(UserPalette(s), DefaultPalette);

  PaletteTable mine = DefaultPalette;
  mine[0] = 0x102030;
  SetUserPalette(s, mine);
  // With the swap on, the new entry is shown inverted, 0xFFFFFF - 0x102030 = 0xEFDFCF, while
  // UserPalette still returns the colour that was set.
  EXPECT_EQ(s.Palette[0], 0xFFFFFFu - 0x102030u);
  EXPECT_EQ(UserPalette(s), mine);
}

TEST(ColourChoice, LabelTextContrastsWithItsColour) {
  struct Case {
    PaletteColour colour;
    PaletteColour text;
  };
  // Red is the low byte and blue the high one, so 0x0000FF is red and 0x800000 dark blue.
  for (const Case& c : {Case{0x800000, 0xFFFFFF},  // dark blue: luma 9
                        Case{0xC0C0C0, 0x000000},  // silver: luma 192
                        Case{0x000000, 0xFFFFFF}, Case{0xFFFFFF, 0x000000},
                        Case{0x0000FF, 0xFFFFFF},     // pure red: luma 54
                        Case{0x00FFFF, 0x000000}}) {  // yellow
    EXPECT_EQ(ContrastingText(c.colour), c.text) << std::hex << c.colour;
  }
}

}  // namespace
}  // namespace vekta

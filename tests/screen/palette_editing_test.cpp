/*
 * Checks edits made through PaletteEditing, which go to the selected entry or to the whole table.
 * They start from a uniform grey, so that an entry changed by mistake stands out.
 */
#include "screen/palette_editing.h"

#include <gtest/gtest.h>

#include <vector>

namespace vekta {
namespace {

PaletteTable AllGrey() {
  PaletteTable grey;
  grey.fill(0x404040);
  return grey;
}

TEST(PaletteEditing, ResetAllGoesRoundFromTheEntryAfterTheSelectedOneAndKeepsTheSelection) {
  PaletteEditing editing(AllGrey());
  editing.Select(5);
  std::vector<int> order;
  editing.ResetAll([&](int entry) {
    order.push_back(entry);
    return BuiltInColour(entry);
  });
  // With 5 selected, the round starts at 6, wraps from 15 to 0 and ends on 5 itself.
  EXPECT_EQ(order, (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(editing.Colours(), DefaultPalette);
  EXPECT_EQ(editing.Selected(), 5);
}

TEST(PaletteEditing, ResetOneAndTheColourControlsActOnTheSelectedEntryOnly) {
  PaletteEditing editing(AllGrey());
  editing.Select(4);
  editing.ResetOne(BuiltInColour);
  editing.Select(9);
  editing.SetSelectedColour(ColourOf(1, 2, 3));
  PaletteTable expected = AllGrey();
  expected[4] = 0x800000;
  // ColourOf(1, 2, 3) puts red in the lowest byte.
  expected[9] = 0x030201;
  EXPECT_EQ(editing.Colours(), expected);
}

TEST(PaletteEditing, ColoursStayWithinTwentyFourBitsAndEntriesWithinTheTable) {
  PaletteEditing editing(AllGrey());
  editing.Select(99);
  // An entry past the end is clamped to the last one.
  EXPECT_EQ(editing.Selected(), 15);
  editing.ResetOne([](int) { return 0xFF123456u; });
  EXPECT_EQ(editing.Colours()[15], 0x123456u);
}

}  // namespace
}  // namespace vekta

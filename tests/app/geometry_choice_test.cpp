/*
 * Checks how the space left on a monitor turns into limits for text and cells, and how settings
 * travel into the font and size choices and back. The measuring cases run from a table; the two
 * choice tests use a different value in nearly every number field, so that a field copied to the
 * wrong place shows up.
 */
#include "app/geometry_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace vekta {
namespace {

// An input with its expected room; what names the case in a failure.
struct RoomCase {
  const char* what;
  WindowOnMonitor window;
  int cols, rows;
  TextRoom room;
};

// The window: a 648 x 412 client with a 640 x 384 text area (an 8-pixel frame across, a 28-pixel
// status line and frame down), under decorations of 5 at the sides and 30 on top.
constexpr WindowOnMonitor kWindow{1920, 1080, 5, 30, 648, 412, 640, 384};

// First case: 1920 less 5 on both sides and the 8 of the frame is 1902, and 1080 less 30, 5 and 28
// is 1017; over 80 columns and 24 rows that gives cells of 23 x 42. Divisions drop the fraction
// towards zero, so -8 / 16 is 0 and -28 / 16 is -1.
const RoomCase kRoomCases[] = {
    {"decorated window on a full-HD work area", kWindow, 80, 24, {1902, 1017, 23, 42}},
    {"undecorated", {1920, 1080, 0, 0, 648, 412, 640, 384}, 80, 24, {1912, 1052, 23, 43}},
    {"largest screen", kWindow, 160, 60, {1902, 1017, 11, 16}},
    {"cells divide down", {1000, 700, 0, 0, 648, 412, 640, 384}, 81, 25, {992, 672, 12, 26}},
    {"a small work area", {600, 300, 0, 0, 648, 412, 640, 384}, 80, 24, {592, 272, 7, 11}},
    {"negative room", {20, 20, 0, 0, 648, 412, 640, 384}, 40, 16, {12, -8, 0, 0}},
    {"more negative room", {0, 0, 0, 0, 648, 412, 640, 384}, 40, 16, {-8, -28, 0, -1}},
};

TEST(MeasureTextRoom, LeavesTheWindowsOverheadOfTheWorkArea) {
  for (const RoomCase& c : kRoomCases) {
    const TextRoom room = MeasureTextRoom(c.window, c.cols, c.rows);
    EXPECT_EQ(room.MaxTextWidth, c.room.MaxTextWidth) << c.what;
    EXPECT_EQ(room.MaxTextHeight, c.room.MaxTextHeight) << c.what;
    EXPECT_EQ(room.MaxCellWidth, c.room.MaxCellWidth) << c.what;
    EXPECT_EQ(room.MaxCellHeight, c.room.MaxCellHeight) << c.what;
  }
}

// Every field lands where the dialog reads it, and a confirmed choice brings back what it holds.
TEST(FontChoice, CarriesTheSettingsToTheDialogAndBack) {
  AppSettings s;
  s.FontName = "Mono Test";
  s.FontHeight = -17;
  s.FontPoints = 11;
  s.ExtraWidth = 1;
  s.ExtraHeight = -2;
  s.TextOffsetX = 3;
  s.TextOffsetY = -4;
  // CentreGlyphY stays off, so mixing up the two centring flags would be noticed.
  s.CentreGlyphX = true;
  s.SlashedZero = true;
  const FontChoice choice = FontChoiceOf(s, {1000, 800, 12, 33});
  EXPECT_EQ(choice.FontName, "Mono Test");
  EXPECT_EQ(choice.Height, -17);
  EXPECT_EQ(choice.Size, 11);
  EXPECT_EQ(choice.ExtraWidth, 1);
  EXPECT_EQ(choice.ExtraHeight, -2);
  EXPECT_EQ(choice.TextOffsetX, 3);
  EXPECT_EQ(choice.TextOffsetY, -4);
  EXPECT_TRUE(choice.CentreGlyphX);
  EXPECT_FALSE(choice.CentreGlyphY);
  EXPECT_TRUE(choice.SlashedZero);
  EXPECT_EQ(choice.MaxCellWidth, 12);
  EXPECT_EQ(choice.MaxCellHeight, 33);

  AppSettings back;
  TakeChoice(choice, back);
  // Holds only if TakeChoice writes every field set above, as back starts from the defaults.
  EXPECT_EQ(back, s);
}

TEST(SizeChoice, HoldsTheLimitsTheCellTheRoomAndTheSize) {
  const SizeChoice c = SizeChoiceOf({100, 30, 9, 17}, {1500, 900, 15, 30});
  const int fields[] = {c.DefaultRows,  c.DefaultCols,   c.MinRows,   c.MinCols,
                        c.MaxRows,      c.MaxCols,       c.CellWidth, c.CellHeight,
                        c.MaxTextWidth, c.MaxTextHeight, c.Cols,      c.Rows};
  // Same order as fields; std::equal takes its length from fields, so this array must be no
  // shorter.
  const int expected[] = {24, 80, 16, 40, 60, 160, 9, 17, 1500, 900, 100, 30};
  EXPECT_TRUE(std::equal(std::begin(fields), std::end(fields), std::begin(expected)));

  SizeChoice confirmed = c;
  confirmed.Cols = 132;
  confirmed.Rows = 43;
  AppSettings s;
  TakeChoice(confirmed, s);
  EXPECT_EQ(s.Cols, 132);
  EXPECT_EQ(s.Rows, 43);
}

}  // namespace
}  // namespace vekta

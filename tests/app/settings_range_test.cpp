/*
 * Checks how settings from a damaged file are made usable and how font size and screen geometry
 * follow from them. BringIntoRange treats values in two ways: sizes, adjustments and offsets move
 * to the nearest limit, while an unusable font or port path goes back to its default.
 * ChosenFontSize and GeometryOf then work from such settings.
 */
#include "app/settings_range.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace vekta {
namespace {

using Change = std::function<void(AppSettings&)>;

// Both changes start from default settings: one makes the damage, the other describes the result.
struct RangeCase {
  const char* name;
  Change damage;
  Change expect;  // applied to the defaults
};

void AllDefault(AppSettings&) {}

TEST(SettingsRangeTest, DamagedValuesComeIntoRangeOrBackToDefault) {
  // The limits are 40 to 160 columns, 16 to 60 rows and 39 either way for adjustments and offsets.
  // INT_MIN is tried because its negation does not fit in an int, so a magnitude taken carelessly
  // would overflow.
  const RangeCase cases[] = {
      {"columns below", [](AppSettings& s) { s.Cols = 0; }, [](AppSettings& s) { s.Cols = 40; }},
      {"columns above", [](AppSettings& s) { s.Cols = 100000; },
       [](AppSettings& s) { s.Cols = 160; }},
      {"rows below", [](AppSettings& s) { s.Rows = -24; }, [](AppSettings& s) { s.Rows = 16; }},
      {"rows above", [](AppSettings& s) { s.Rows = 61; }, [](AppSettings& s) { s.Rows = 60; }},
      {"adjustments", [](AppSettings& s) { s.ExtraWidth = 40, s.ExtraHeight = INT_MIN; },
       [](AppSettings& s) { s.ExtraWidth = 39, s.ExtraHeight = -39; }},
      {"offsets", [](AppSettings& s) { s.TextOffsetX = -1000, s.TextOffsetY = 39; },
       [](AppSettings& s) { s.TextOffsetX = -39, s.TextOffsetY = 39; }},
      {"empty font name", [](AppSettings& s) { s.FontName = "", s.FontPoints = 14; }, AllDefault},
      {"zero points and height", [](AppSettings& s) { s.FontPoints = 0, s.FontHeight = 0; },
       AllDefault},
      {"points too large", [](AppSettings& s) { s.FontPoints = 400; }, AllDefault},
      {"height too large", [](AppSettings& s) { s.FontHeight = -100; }, AllDefault},
      {"the lowest height", [](AppSettings& s) { s.FontHeight = INT_MIN; }, AllDefault},
      {"a usable font stays",
       [](AppSettings& s) { s.FontName = "Hack", s.FontPoints = 99, s.FontHeight = -20; },
       [](AppSettings& s) { s.FontName = "Hack", s.FontPoints = 99, s.FontHeight = -20; }},
      {"a port path with a control character",
       [](AppSettings& s) { s.Port.Path = "/dev/tty\x1bS0"; }, AllDefault},
      {"a port path with DEL", [](AppSettings& s) { s.Port.Path = "/dev/\x7f"; }, AllDefault},
      {"a plain port path stays", [](AppSettings& s) { s.Port.Path = "/dev/ttyS0"; },
       [](AppSettings& s) { s.Port.Path = "/dev/ttyS0"; }},
      {"palette beyond 24 bits", [](AppSettings& s) { s.Palette[3] = 0xFFFFFFFF; },
       [](AppSettings& s) { s.Palette[3] = 0xFFFFFF; }},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppSettings damaged;
    c.damage(damaged);
    BringIntoRange(damaged);
    AppSettings expected;
    c.expect(expected);
    // Comparing whole structs also catches a repair that disturbs a field it had no reason to
    // touch.
    EXPECT_EQ(damaged, expected);
  }
}

TEST(SettingsRangeTest, TheLargerOfPointsAndHeightSetsTheFont) {
  AppSettings s;
  EXPECT_EQ(ChosenFontSize(s).Points, false);
  EXPECT_EQ(ChosenFontSize(s).Value, 16);
  // The comparison keeps the sign: 12 points beat the default height of -16, although 16 is the
  // larger magnitude. A height of 20 then beats the 12. The value returned has no sign, so -16
  // comes back as 16.
  s.FontPoints = 12;
  EXPECT_EQ(ChosenFontSize(s).Points, true);
  EXPECT_EQ(ChosenFontSize(s).Value, 12);
  s.FontHeight = 20;
  EXPECT_EQ(ChosenFontSize(s).Points, false);
  EXPECT_EQ(ChosenFontSize(s).Value, 20);
}

TEST(SettingsRangeTest, TheCellIsTheMeasuredOneWithTheAdjustments) {
  AppSettings s;
  s.Cols = 100;
  s.ExtraWidth = 2;
  s.ExtraHeight = -39;
  // The width is 9 + 2 = 11. The height would be 17 - 39 = -22 and is held at 1, so a cell never
  // vanishes.
  EXPECT_EQ(GeometryOf(s, 9, 17), (ScreenGeometry{100, 24, 11, 1}));
}

}  // namespace
}  // namespace vekta

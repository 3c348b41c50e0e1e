/*
 * Checks the two-way copy between stored settings and a live terminal. ApplySettings hands each
 * value to the part of the terminal that owns it, and TakeSettings gathers them again, so applying
 * and then taking must give back what went in. The size is the exception: it comes from the
 * terminal.
 */
#include "app/settings_apply.h"

#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace vekta {
namespace {

struct SettingsApplyTest : ::testing::Test {
  Terminal& T() { return *t.T; }
  testing::TestTerminal t{100, 30};
};

TEST_F(SettingsApplyTest, EachValueReachesItsOwner) {
  AppSettings s;
  s.Port = {"/dev/ttyS3", 19200, "7-O-1"};
  s.SlashedZero = true;
  s.FontColour = 2;
  s.DimMode = kDimBright1;
  s.BellVolume = 15;
  s.Palette[4] = 0x123456;
  ApplySettings(s, T());
  EXPECT_EQ(T().Link.RememberedPort(), s.Port);
  EXPECT_TRUE(T().Glyphs.SlashedZero());
  EXPECT_EQ(T().Screen.DefaultFg, 2);
  EXPECT_EQ(T().Screen.DimMode, kDimBright1);
  EXPECT_EQ(T().Bells.Volume(), 15);
  EXPECT_EQ(T().Screen.Palette[4], 0x123456u);
}

// The file holds the user's black and white; the screen holds them complemented while swapped.
TEST_F(SettingsApplyTest, TheSwapComplementsBlackAndWhiteBothWays) {
  AppSettings s;
  s.FontColour = 8;
  s.Palette[0] = 0x102030;
  ApplySettings(s, T());
  // Font colour 8 turns the swap on: 0xFFFFFF - 0x102030 leaves 0xEFDFCF, and the default white in
  // entry 15 becomes 0. Taking the settings complements them again.
  EXPECT_EQ(T().Screen.Palette[0], 0xFFFFFFu - 0x102030u);
  EXPECT_EQ(T().Screen.Palette[15], 0u);
  AppSettings taken;
  TakeSettings(T(), taken);
  EXPECT_EQ(taken.FontColour, 8);
  EXPECT_EQ(taken.Palette, s.Palette);
}

TEST_F(SettingsApplyTest, TakesBackWhatItApplied) {
  AppSettings s;
  s.Port = {"/dev/ttyACM0", 57600, "8-E-2"};
  s.SlashedZero = true;
  s.FontColour = 5;
  s.DimMode = kDimBright2;
  s.BellVolume = 0;
  s.Palette[9] = 0xABCDEF;
  ApplySettings(s, T());
  AppSettings taken;
  TakeSettings(T(), taken);
  // The fixture's terminal is 100 by 30 while the settings held 80 by 24, so this also shows that
  // applying does not resize.
  s.Cols = 100;
  s.Rows = 30;
  EXPECT_EQ(taken, s);
}

}  // namespace
}  // namespace vekta

/*
 * Checks the decisions behind a font dialog without a real font or window: which families are
 * listed, what the texts say, how sizes change unit and which cells are refused. Font widths come
 * from small functions built by FontOf, and Measurer hands them out by family name, so a listing
 * can be run on invented families. The size tests follow a size from its unit through the reported
 * numbers into the settings and back.
 */
#include "app/font_dialog_rules.h"

#include <gtest/gtest.h>

#include <map>

#include "app/settings_range.h"

namespace vekta {
namespace {

// A font where every character is `plain` wide except those named in `odd`.
TextWidth FontOf(int plain, std::map<char, int> odd = {}) {
  // Both values are captured by copy, because the returned function outlives this call.
  return [plain, odd](std::string_view text) {
    int width = 0;
    for (const char c : text) width += odd.contains(c) ? odd.at(c) : plain;
    return width;
  };
}

TEST(MonospacedTest, EveryPrintableCharacterMustMatchTheHash) {
  struct Case {
    const char* what;
    TextWidth width;
    bool monospaced;
  };
  // In the balanced case W and M add up to 6 + 8 = 14, the same as two i's of 7.
  const Case cases[] = {
      {"all alike", FontOf(9), true},
      {"proportional", FontOf(7, {{'W', 12}, {'M', 11}, {'i', 3}}), false},
      // W + M equal to two i's lets the cheap test pass; the character test must catch them.
      {"balanced W and M", FontOf(7, {{'W', 6}, {'M', 8}}), false},
      {"odd first character", FontOf(7, {{'!', 5}}), false},
      {"odd last character", FontOf(7, {{'~', 9}}), false},
      {"odd space is not printable", FontOf(7, {{' ', 3}}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(Monospaced(c.width), c.monospaced) << c.what;
}

// "Sans" is proportional; the rest are monospaced unless named "Prop...".
FontMeasurer Measurer(int* measured = nullptr) {
  return [measured](const std::string& family) {
    // Counts families rather than text measurements, so a test can tell how many a slice has
    // looked at.
    if (measured) ++*measured;
    return family.starts_with("Prop") || family == "Sans" ? FontOf(7, {{'i', 3}}) : FontOf(8);
  };
}

// Asks for slices until the listing is done and keeps their order, so the result must not depend
// on the budget.
std::vector<std::string> ListWhole(FontListing& listing, int budget) {
  std::vector<std::string> listed;
  while (!listing.Done()) {
    for (std::string& family : listing.Next(budget, Measurer())) listed.push_back(family);
  }
  return listed;
}

TEST(FontListingTest, ListsMonospacedFontsAndTheCurrentOne) {
  const std::vector<std::string> families = {"Mono A", "Sans", "Prop Current", "Mono B"};
  for (int budget : {1, 3, 10}) {
    // The current font is matched without regard to case and listed in the system's spelling,
    // although it is proportional.
    FontListing listing(families, "prop CURRENT");
    EXPECT_EQ(ListWhole(listing, budget),
              (std::vector<std::string>{"Mono A", "Prop Current", "Mono B"}))
        << budget;
    EXPECT_EQ(listing.Count(), 3);
  }
}

TEST(FontListingTest, LooksAtNoMoreThanTheBudgetPerSlice) {
  // The first slice spends its budget on Sans and Prop 1, the second on Prop 2, and neither yields
  // a font; an empty slice therefore does not mean the end.
  FontListing listing({"Sans", "Prop 1", "Prop 2", "Mono"}, "Monospace");
  int measured = 0;
  EXPECT_TRUE(listing.Next(2, Measurer(&measured)).empty());
  EXPECT_EQ(measured, 2);
  EXPECT_FALSE(listing.Done());
  EXPECT_TRUE(listing.Next(1, Measurer(&measured)).empty());
  EXPECT_EQ(listing.Next(5, Measurer(&measured)), std::vector<std::string>{"Mono"});
  EXPECT_TRUE(listing.Done());
}

TEST(FontListingTest, ACurrentFontMissingFromTheSystemIsNotListed) {
  FontListing listing({"Mono A", "Sans"}, "Gone Mono");
  EXPECT_EQ(ListWhole(listing, 5), std::vector<std::string>{"Mono A"});
}

TEST(FontListingTest, ShowingAllAppendsOnlyWhatIsMissingWithoutMeasuring) {
  FontListing listing({"Mono A", "Sans", "Prop B", "Mono C"}, "");
  // The first pass must be over: it lists Mono A and Mono C, so ListAll has two families left to
  // add and the count goes from 2 to 4.
  ListWhole(listing, 4);
  listing.ListAll();
  int measured = 0;
  EXPECT_EQ(listing.Next(10, Measurer(&measured)), (std::vector<std::string>{"Sans", "Prop B"}));
  EXPECT_EQ(measured, 0);
  EXPECT_EQ(listing.Count(), 4);
  EXPECT_TRUE(listing.Done());
}

TEST(FontDialogTextsTest, SayWhatTheDialogShows) {
  EXPECT_EQ(FontCountText(0), "  0 fonts");
  EXPECT_EQ(FontCountText(1), "  1 font");
  EXPECT_EQ(FontCountText(12), "  12 fonts");
  EXPECT_EQ(WidthLimitText({23, 42}), "  (8 - 23)  ");
  EXPECT_EQ(HeightLimitText({23, 42}), "  (max 42)  ");
  EXPECT_EQ(CellSizeText({10, 19}), "  width = 10    x    height = 19  ");
  // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels.
  EXPECT_EQ(FontDescription("DejaVu Sans Mono", {true, 12}, 96),
            "  DejaVu Sans Mono  12pt  (16 px)");
  EXPECT_EQ(FontDescription("Mono", {false, 16}, 96), "  Mono  16px  (12 pt)");
}

TEST(FontSizeTest, PointsSurviveARoundTripThroughPixels) {
  for (const double dpi : {72.0, 96.0, 120.0}) {
    // Stops at the largest pixel size, since SwitchUnit caps there and a capped size cannot return
    // to its points.
    for (int points = 1; PointsToPixels(points, dpi) <= SettingsRange::kMaxFontSize; ++points) {
      const FontSize pixels = SwitchUnit({true, points}, dpi);
      EXPECT_FALSE(pixels.Points);
      EXPECT_EQ(SwitchUnit(pixels, dpi), (FontSize{true, points})) << points << " at " << dpi;
    }
  }
  EXPECT_EQ(SwitchUnit({true, 12}, 96), (FontSize{false, 16}));
  EXPECT_EQ(SwitchUnit({true, 99}, 96), (FontSize{false, SettingsRange::kMaxFontSize}));
  // One pixel at 96 dpi is 0.75 points, which comes back as 1 and not 0.
  EXPECT_EQ(SwitchUnit({false, 1}, 96), (FontSize{true, 1}));
}

TEST(FontSizeTest, TheReportedNumbersKeepTheUnitForTheDialogAndTheSettings) {
  for (const FontSize size :
       {FontSize{true, 12}, FontSize{false, 16}, FontSize{true, 1}, FontSize{false, 99}}) {
    FontChoice choice{"Mono"};
    Report(size, 96, choice);
    EXPECT_EQ(SizingOf(choice), size);
    AppSettings settings;
    TakeChoice(choice, settings);
    EXPECT_EQ(ChosenFontSize(settings).Points, size.Points);
    EXPECT_EQ(ChosenFontSize(settings).Value, size.Value);
  }
  FontChoice points{"Mono"};
  Report({true, 12}, 96, points);
  // A point size is reported as a negative height in pixels with the points in Size; SizingOf
  // reads a positive height with a negative Size as pixels.
  EXPECT_EQ(points.Height, -16);
  EXPECT_EQ(points.Size, 12);
}

TEST(FontSizeTest, AChoiceWithoutNameOrSizeStartsAtTwelvePoints) {
  EXPECT_EQ(SizingOf({"", -16, 12}), (FontSize{true, 12}));
  EXPECT_EQ(SizingOf({"Mono", -16, 0}), (FontSize{true, 12}));
  // A product that wraps to 0 in 32 bits is still a size.
  EXPECT_EQ(SizingOf({"Mono", 65536, 65536}), (FontSize{false, 65536}));
  EXPECT_EQ(SizingOf({"Mono", 20, -15}), (FontSize{false, 20}));
}

TEST(CellFitTest, LimitsAndRefusalsInTheirOrder) {
  const CellSize limits{23, 42};
  struct Case {
    const char* what;
    CellSize cell;
    bool selected;
    std::optional<std::string> refusal;
  };
  const std::string tooLarge = "\r      Cell Size is too Large for Monitor      \r";
  const std::string tooNarrow = "\r      Minimum Cell Width is 8 pixels      \r";
  const Case cases[] = {
      {"exactly 8 wide", {8, 16}, true, std::nullopt},
      {"exactly the largest", {23, 42}, true, std::nullopt},
      {"7 wide", {7, 16}, true, tooNarrow},
      {"one too wide", {24, 16}, true, tooLarge},
      {"one too high", {10, 43}, true, tooLarge},
      {"too high beats too narrow", {7, 43}, true, tooLarge},
      {"no font beats everything", {7, 43}, false, "\r      No Font has been Selected      \r"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontRefusal(c.selected, FitOf(c.cell, limits)), c.refusal) << c.what;
  }
}

TEST(CellFitTest, AdjustmentsNeverMakeACellVanish) {
  // 10 - 39 and 19 - 39 are below zero and are raised to 1; 10 - 9 and 19 - 18 reach 1 exactly.
  EXPECT_EQ(AdjustedCell({10, 19}, -39, -39), (CellSize{1, 1}));
  EXPECT_EQ(AdjustedCell({10, 19}, -9, -18), (CellSize{1, 1}));
  EXPECT_EQ(AdjustedCell({10, 19}, -2, 3), (CellSize{8, 22}));
  EXPECT_TRUE(FitOf(AdjustedCell({10, 19}, -39, 0), {23, 42}).TooNarrow);
}

TEST(CellFitTest, TheLimitsAreNoLargerThanTheTerminalsCells) {
  FontChoice huge;
  huge.MaxCellWidth = 500;
  huge.MaxCellHeight = 400;
  EXPECT_EQ(CellLimits(huge),
            (CellSize{ScreenGeometry::kMaxCellWidth, ScreenGeometry::kMaxCellHeight}));
  FontChoice small;
  small.MaxCellWidth = 12;
  // A negative limit passes through unchanged; only the upper bound is applied.
  small.MaxCellHeight = -3;
  EXPECT_EQ(CellLimits(small), (CellSize{12, -3}));
}

TEST(MagnifierTest, ShowsThePartUnderTheMouseAndNeverLeavesAGap) {
  // A 400-pixel panel over a 2000-pixel magnified image.
  EXPECT_EQ(MagnifierOffset(400, 2000, 0), 0);
  // The image has 1600 pixels more than the panel, spread over 400 mouse positions, so each step
  // shifts it by 4: 100 gives -400. Positions outside the panel count as its edges.
  EXPECT_EQ(MagnifierOffset(400, 2000, 100), -400);
  EXPECT_EQ(MagnifierOffset(400, 2000, 400), -1600);
  EXPECT_EQ(MagnifierOffset(400, 2000, 600), -1600);
  EXPECT_EQ(MagnifierOffset(400, 2000, -20), 0);
}

}  // namespace
}  // namespace vekta

/*
 * Checks the verdict on a requested screen size: too large for the monitor, unchanged, or changed.
 * JudgeSize multiplies the cell size by columns and rows and compares the products with the room
 * for text. A product equal to the room still fits: 150 * 10 = 1500 passes and 151 * 10 = 1510
 * does not.
 */
#include "app/size_dialog_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace vekta {
namespace {

TEST(SizeDialogRulesTest, JudgesColumnsAndRowsAgainstTheMonitor) {
  SizeChoice tenPixels;  // 10 x 20 cells on a 1500 x 1000 room, now 80 x 24
  tenPixels.CellWidth = 10;
  tenPixels.CellHeight = 20;
  tenPixels.MaxTextWidth = 1500;
  tenPixels.MaxTextHeight = 1000;
  tenPixels.Cols = 80;
  tenPixels.Rows = 24;
  SizeChoice hugeCells = tenPixels;  // products beyond 32 bits must not wrap into range
  // The cell is 2^30 - 1 wide. Times 80 this would wrap to -80 in 32 bits, which looks as if it
  // fitted even the largest room.
  hugeCells.CellWidth = std::numeric_limits<int>::max() / 2;
  hugeCells.CellHeight = std::numeric_limits<int>::max() / 2;
  hugeCells.MaxTextWidth = hugeCells.MaxTextHeight = std::numeric_limits<int>::max();

  struct Case {
    const char* what;
    const SizeChoice& choice;
    int cols, rows;
    SizeVerdict verdict;
  };
  const Case cases[] = {
      {"150 columns fill the width", tenPixels, 150, 24, SizeVerdict::Changed},
      {"151 columns do not fit", tenPixels, 151, 24, SizeVerdict::TooLarge},
      {"50 rows fill the height", tenPixels, 80, 50, SizeVerdict::Changed},
      {"51 rows do not fit", tenPixels, 80, 51, SizeVerdict::TooLarge},
      {"the same size", tenPixels, 80, 24, SizeVerdict::Unchanged},
      {"only the rows differ", tenPixels, 80, 25, SizeVerdict::Changed},
      {"products beyond 32 bits", hugeCells, 80, 24, SizeVerdict::TooLarge},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeSize(c.choice, c.cols, c.rows), c.verdict) << c.what;
  EXPECT_EQ(kTooLargeForMonitor, "\r      Too Many Columns or Rows to Fit Monitor      \r");
}

}  // namespace
}  // namespace vekta

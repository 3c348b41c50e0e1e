/*
 * Checks the pixel rectangles worked out from the terminal's columns and rows, the cell size and
 * the status font height, from the whole window down to the single status labels.
 */
#include "app/window_layout.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

TEST(WindowLayoutTest, TheFrameHoldsTheTerminalAreaFourPixelsIn) {
  // 13: the height of "#" in an 11-pixel status font.
  const WindowLayout layout = LayOutWindow(80, 24, 8, 16, 13);
  // The bar is 13 + 4 = 17 high. The frame adds 4 on each side: 80 * 8 + 8 = 648 by 24 * 16 + 8 =
  // 392.
  EXPECT_EQ(layout.StatusBar, (LayoutRect{0, 0, 648, 17}));
  EXPECT_EQ(layout.Frame, (LayoutRect{0, 17, 648, 392}));
  EXPECT_EQ(layout.TerminalArea, (LayoutRect{4, 21, 640, 384}));
  EXPECT_EQ(layout.Width, 648);
  EXPECT_EQ(layout.Height, 17 + 392);

  const WindowLayout large = LayOutWindow(160, 60, 10, 19, 13);
  EXPECT_EQ(large.Frame, (LayoutRect{0, 17, 1608, 1148}));
  EXPECT_EQ(large.Width, 1608);
  EXPECT_EQ(large.StatusBar.Width, 648) << "the bar does not grow with the terminal";
}

TEST(WindowLayoutTest, StatusLabelsSitSideBySideWithTheirGaps) {
  const WindowLayout layout = LayOutWindow(80, 24, 8, 16, 13);
  // The gaps are uneven: the first label ends at 4 + 168 = 172, 8 before the next, while others
  // are 6 or 12 apart.
  const int lefts[] = {4, 180, 223, 270, 311, 382, 453, 530};
  const int widths[] = {168, 35, 35, 35, 65, 65, 65, 105};
  for (size_t i = 0; i < layout.Labels.size(); ++i) {
    EXPECT_EQ(layout.Labels[i], (LayoutRect{lefts[i], 2, widths[i], 13})) << "status label " << i;
  }
  EXPECT_LE(layout.Labels.back().Left + layout.Labels.back().Width, layout.StatusBar.Width);
}

}  // namespace
}  // namespace vekta

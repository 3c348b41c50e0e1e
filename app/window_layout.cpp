/*
 * Places the bar and labels from the top down, then derives the frame and window size from the
 * text grid.
 */
#include "app/window_layout.h"

#include <cstddef>

namespace vekta {

WindowLayout LayOutWindow(int cols, int rows, int cellWidth, int cellHeight, int statusTextHeight) {
  constexpr int kLabelTop = 2;
  constexpr int kFrame = WindowLayout::kFrame;
  WindowLayout layout;
  layout.StatusBar = {0, 0, WindowLayout::kBarWidth, statusTextHeight + 2 * kLabelTop};
  int right = 0;
  for (StatusLabel label : kAllStatusLabels) {
    const StatusLabelDesign& design = DesignOf(label);
    // Gaps count from the previous right edge: the first label spans 4 to 172, so the second
    // starts at 180.
    const int left = right + design.GapBefore;
    layout.Labels[IndexOf(label)] = {left, kLabelTop, design.Width, statusTextHeight};
    right = left + design.Width;
  }
  const int barHeight = layout.StatusBar.Height;
  layout.Frame = {0, barHeight, cols * cellWidth + 2 * kFrame, rows * cellHeight + 2 * kFrame};
  layout.TerminalArea = {kFrame, barHeight + kFrame, cols * cellWidth, rows * cellHeight};
  // With 80 columns of 8 pixels this is 648.
  layout.Width = layout.Frame.Width;
  layout.Height = layout.Frame.Top + layout.Frame.Height;
  return layout;
}

}  // namespace vekta

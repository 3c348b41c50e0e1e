#include "app/window_layout.h"

#include <cstddef>

namespace vekta {

WindowLayout LayOutWindow(int cols, int rows, int cellWidth, int cellHeight, int statusTextHeight) {
  constexpr int kLabelTop = 2;
  constexpr int kFrame = WindowLayout::kFrame;
  WindowLayout layout;
  layout.BlankTopBar = {0, 0, WindowLayout::kBarWidth, statusTextHeight + 2 * kLabelTop};
  int right = 0;
  for (int i = 0; i < kStatusLabels; ++i) {
    const StatusLabelDesign& design = kStatusLabelDesign[static_cast<size_t>(i)];
    const int left = right + design.GapBefore;
    layout.Labels[static_cast<size_t>(i)] = {left, kLabelTop, design.Width, statusTextHeight};
    right = left + design.Width;
  }
  const int barHeight = layout.BlankTopBar.Height;
  layout.Shape1 = {0, barHeight, cols * cellWidth + 2 * kFrame, rows * cellHeight + 2 * kFrame};
  layout.Panel1 = {kFrame, barHeight + kFrame, cols * cellWidth, rows * cellHeight};
  layout.Width = layout.Shape1.Width;
  layout.Height = layout.Shape1.Top + layout.Shape1.Height;
  return layout;
}

}  // namespace vekta

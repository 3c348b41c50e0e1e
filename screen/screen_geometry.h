// The size of the text screen in cells and of one cell in pixels, with the range of each. The
// character mirror and the changed-row record of the text picture are sized for the largest
// screen, so whatever takes a geometry takes it clamped.
#pragma once

#include <algorithm>

namespace vekta {

struct ScreenGeometry {
  static constexpr int kMinCols = 40, kMaxCols = 160, kMinRows = 16, kMaxRows = 60;
  // Cells this large already make a picture of the largest screen some 300 MB.
  static constexpr int kMaxCellWidth = 64, kMaxCellHeight = 128;

  int Cols = 80;
  int Rows = 24;
  int CellWidth = 8;
  int CellHeight = 16;

  bool operator==(const ScreenGeometry&) const = default;
};

constexpr ScreenGeometry Clamped(const ScreenGeometry& g) {
  using G = ScreenGeometry;
  return {
      std::clamp(g.Cols, G::kMinCols, G::kMaxCols), std::clamp(g.Rows, G::kMinRows, G::kMaxRows),
      std::clamp(g.CellWidth, 1, G::kMaxCellWidth), std::clamp(g.CellHeight, 1, G::kMaxCellHeight)};
}

}  // namespace vekta

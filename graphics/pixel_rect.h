// A rectangle of layer pixels, right and bottom edges excluded: what a drawing command touched
// and what the view has to repaint.
#pragma once

#include <algorithm>

namespace vekta {

struct PixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;

  bool Empty() const { return Left >= Right || Top >= Bottom; }

  PixelRect United(const PixelRect& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
            std::max(Bottom, other.Bottom)};
  }

  PixelRect Intersected(const PixelRect& other) const {
    return {std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
            std::min(Bottom, other.Bottom)};
  }

  bool operator==(const PixelRect&) const = default;
};

}  // namespace vekta

/*
 * Resizing or clearing blanks and hides the picture, leaving a change mark that TakeChanged hands
 * over once.
 */
#include "datapath/graphics_layer.h"

#include <algorithm>

namespace vekta {

void GraphicsLayer::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  // The cast widens the product to size_t, avoiding int overflow.
  pixels_.assign(static_cast<size_t>(width) * height, 0);
  visible_ = false;
  changed_ = true;
}

void GraphicsLayer::ClearGraphicsLayer() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  visible_ = false;
  changed_ = true;
}

bool GraphicsLayer::TakeChanged() {
  // Read before the reset, which would lose it.
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

}  // namespace vekta

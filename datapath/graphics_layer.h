// The transparent picture over the text. Pixels of colour 0,0,0 let the text show through; every
// other colour covers it. Stored so that a compositor can draw it as it is: a black pixel is
// fully transparent (0), any other is opaque 0xFFRRGGBB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vekta {

class GraphicsLayer {
 public:
  // New size: all black, hidden.
  void Resize(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Fills the whole layer with black and hides it.
  void ClearGraphicsLayer();

  bool Visible() const { return visible_; }
  void Show() { visible_ = true; changed_ = true; }

  // Colour as 0xRRGGBB (0 is see-through).
  uint32_t ColourAt(int x, int y) const { return pixels_[Index(x, y)] & 0xFFFFFF; }
  void SetColour(int x, int y, uint32_t rgb) { pixels_[Index(x, y)] = PixelFromColour(rgb); }

  // Rows of Width() premultiplied ARGB pixels.
  const uint32_t* Pixels() const { return pixels_.data(); }
  uint32_t* MutablePixels() { changed_ = true; return pixels_.data(); }

  static constexpr uint32_t PixelFromColour(uint32_t rgb) {
    return (rgb & 0xFFFFFF) == 0 ? 0 : 0xFF000000u | rgb;
  }

  // Whether the picture or its visibility changed since the last call; clears the record.
  bool TakeChanged();

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  bool visible_ = false;
  bool changed_ = true;
  std::vector<uint32_t> pixels_;
};

}  // namespace vekta

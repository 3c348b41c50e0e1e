// The transparent picture over the text, with the ink, pen width and pen position the drawing
// commands use. Pixels of colour 0,0,0 let the text show through; every other colour covers it.
// Stored so that a compositor can draw it as it is: a black pixel is fully transparent (0), any
// other is opaque 0xFFRRGGBB. So the see-through mask never has to be rebuilt: it is the pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/pixel_rect.h"
#include "graphics/raster.h"

namespace vekta {

class GraphicsLayer {
 public:
  static constexpr uint32_t kDefaultInk = 0xFF0000;

  // New size: all black, hidden.
  void Resize(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Fills the whole layer with black and hides it. The pen stays where it is.
  void ClearGraphicsLayer();

  bool Visible() const { return visible_; }
  void Show();

  // Colour as 0xRRGGBB (0 is see-through).
  uint32_t ColourAt(int x, int y) const { return pixels_[Index(x, y)] & 0xFFFFFF; }
  void SetColour(int x, int y, uint32_t rgb) { pixels_[Index(x, y)] = PixelFromColour(rgb); }

  // Rows of Width() premultiplied ARGB pixels.
  const uint32_t* Pixels() const { return pixels_.data(); }

  static constexpr uint32_t PixelFromColour(uint32_t rgb) {
    return (rgb & 0xFFFFFF) == 0 ? 0 : 0xFF000000u | rgb;
  }

  uint32_t Ink() const { return ink_; }
  int32_t PenWidth() const { return penWidth_; }
  PixelPoint PenPosition() const { return pen_; }

  // The drawing commands. Coordinates may lie anywhere; what falls outside the layer is lost.
  void SetInk(int32_t r, int32_t g, int32_t b, int32_t penWidth);
  void Clear(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Plot(int32_t x, int32_t y);
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void MoveTo(int32_t x, int32_t y) { pen_ = {x, y}; }
  void DrawTo(int32_t x, int32_t y);
  void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a1, int32_t a2);
  void Fill(int32_t x, int32_t y);
  void Scroll(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy);

  // What changed in the picture or its visibility since the last call (empty when nothing
  // did); clears the record.
  PixelRect TakeChanged();

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  uint32_t* Row(int y) { return pixels_.data() + Index(0, y); }
  PixelRect Whole() const { return {0, 0, width_, height_}; }
  LayerSize Size() const { return {width_, height_}; }
  // The pixels between two corners, both included, in any order, as far as they lie inside.
  PixelRect Between(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  void FillRect(const PixelRect& rect, uint32_t pixel);
  void Touch(const PixelRect& rect) { changed_ = changed_.United(rect); }
  SpanSink InkPainter();

  int width_ = 0;
  int height_ = 0;
  bool visible_ = false;
  PixelRect changed_;
  std::vector<uint32_t> pixels_;
  uint32_t ink_ = kDefaultInk;
  int32_t penWidth_ = 1;
  PixelPoint pen_;
};

}  // namespace vekta

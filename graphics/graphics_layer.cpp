/*
 * Carries out the drawing commands on one array of stored pixels and keeps the rectangle that has
 * to be repainted. Rectangular commands are clipped by Between and written by FillRect; lines and
 * arcs arrive from the rasterisers as runs, which the sink from InkPainter writes. Both paths
 * report to Touch, which grows changed_ until TakeChanged hands it over and empties it.
 */
#include "graphics/graphics_layer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/border_fill.h"

namespace vekta {
namespace {

// Keeps each channel within its byte, so that 300 becomes 255 instead of spilling into the next
// channel when SetInk shifts and joins them.
uint32_t ColourChannel(int32_t value) {
  return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

int ClampToInt(int64_t value, int lo, int hi) {
  return static_cast<int>(std::clamp<int64_t>(value, lo, hi));
}

}  // namespace

void GraphicsLayer::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, 0);
  visible_ = false;
  // Replaces the record instead of uniting with it, as an older rectangle could reach past a layer
  // that has shrunk.
  changed_ = Whole();
}

// In one call: a debug build's element-by-element fill made this the dearest part of a reset.
void GraphicsLayer::ClearGraphicsLayer() {
  std::memset(pixels_.data(), 0, pixels_.size() * sizeof(uint32_t));
  visible_ = false;
  changed_ = Whole();
}

void GraphicsLayer::Show() {
  if (visible_) return;
  visible_ = true;
  changed_ = Whole();
}

PixelRect GraphicsLayer::TakeChanged() {
  const PixelRect changed = changed_;
  changed_ = {};
  return changed;
}

PixelRect GraphicsLayer::Between(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  // The far edges gain 1 in 64 bits because INT32_MAX + 1 would overflow. With width 640, columns
  // 700 and 600 give 600..640, while 700 and 800 give the empty 640..640.
  return {ClampToInt(std::min(x1, x2), 0, width_), ClampToInt(std::min(y1, y2), 0, height_),
          ClampToInt(int64_t{std::max(x1, x2)} + 1, 0, width_),
          ClampToInt(int64_t{std::max(y1, y2)} + 1, 0, height_)};
}

void GraphicsLayer::FillRect(const PixelRect& rect, uint32_t pixel) {
  if (rect.Empty()) return;
  for (int y = rect.Top; y < rect.Bottom; ++y)
    std::fill(Row(y) + rect.Left, Row(y) + rect.Right, pixel);
  Touch(rect);
}

SpanSink GraphicsLayer::InkPainter() {
  // The ink is captured by value, the layer by pointer, so the sink must not outlive the layer.
  // Runs include x1, hence the + 1 for the exclusive ends.
  return [this, pixel = PixelFromColour(ink_)](int y, int x0, int x1) {
    std::fill(Row(y) + x0, Row(y) + x1 + 1, pixel);
    Touch({x0, y, x1 + 1, y + 1});
  };
}

void GraphicsLayer::SetInk(int32_t r, int32_t g, int32_t b, int32_t penWidth) {
  ink_ = ColourChannel(r) << 16 | ColourChannel(g) << 8 | ColourChannel(b);
  penWidth_ = penWidth;
}

void GraphicsLayer::Clear(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  FillRect(Between(x1, y1, x2, y2), 0);
}

void GraphicsLayer::Plot(int32_t x, int32_t y) {
  FillRect(Between(x, y, x, y), PixelFromColour(ink_));
}

void GraphicsLayer::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  MoveTo(x1, y1);
  DrawTo(x2, y2);
}

void GraphicsLayer::DrawTo(int32_t x, int32_t y) {
  RasterLine(Size(), pen_, {x, y}, penWidth_, InkPainter());
  // The pen moves only after the line has started from it, and keeps its unclipped position, so a
  // following line has the right slope.
  pen_ = {x, y};
}

void GraphicsLayer::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a1, int32_t a2) {
  const ArcShape arc{{x1, y1}, {x2, y2}, BearingDirection(a1), BearingDirection(a2)};
  RasterArc(Size(), arc, penWidth_, InkPainter());
}

void GraphicsLayer::Fill(int32_t x, int32_t y) {
  Touch(BorderFill({pixels_.data(), width_, height_}, x, y, PixelFromColour(ink_)));
}

// The area's corners may come in any order, as CLEAR's do. Pixels moved in from outside the
// area, or from outside the layer, are black.
void GraphicsLayer::Scroll(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  const PixelRect area = Between(x1, y1, x2, y2);
  if (area.Empty()) return;
  // Compared in 64 bits, since INT32_MIN has no positive int. Passing this test also keeps the
  // sums below small.
  if (std::llabs(dx) >= area.Right - area.Left || std::llabs(dy) >= area.Bottom - area.Top) {
    FillRect(area, 0);
    return;
  }
  // For columns 0..100 and dx = 10 the target is 10..100, read from 0..90.
  const PixelRect target{area.Left + std::max(dx, 0), area.Top + std::max(dy, 0),
                         area.Right + std::min(dx, 0), area.Bottom + std::min(dy, 0)};
  const size_t bytes = static_cast<size_t>(target.Right - target.Left) * sizeof(uint32_t);
  // Rows are copied away from the direction of the move, so no source row is overwritten
  // before it is read; memmove takes care of the overlap within a row.
  for (int i = 0; i < target.Bottom - target.Top; ++i) {
    const int y = dy > 0 ? target.Bottom - 1 - i : target.Top + i;
    std::memmove(Row(y) + target.Left, Row(y - dy) + target.Left - dx, bytes);
  }
  if (dx != 0) {
    FillRect({dx > 0 ? area.Left : target.Right, area.Top, dx > 0 ? target.Left : area.Right,
              area.Bottom},
             0);
  }
  if (dy != 0) {
    FillRect({area.Left, dy > 0 ? area.Top : target.Bottom, area.Right,
              dy > 0 ? target.Top : area.Bottom},
             0);
  }
  // The memmove calls record nothing, and FillRect only the bared strips.
  Touch(area);
}

}  // namespace vekta

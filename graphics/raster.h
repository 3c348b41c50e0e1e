// The shapes of the drawing commands as runs of covered pixels. Drawing is aliased and follows
// from the command's numbers alone, so a command always covers the same pixels; only the part of
// a shape inside the layer is walked, so a shape far larger than the layer costs no more than
// the layer does.
#pragma once

#include <cstdint>
#include <functional>

namespace vekta {

// Receives covered pixels: columns x0..x1 (both included) of row y, always inside the layer.
// A pixel may be reported more than once.
using SpanSink = std::function<void(int y, int x0, int x1)>;

struct LayerSize {
  int Width = 0, Height = 0;
};

struct PixelPoint {
  int32_t X = 0, Y = 0;
};

// A straight line from one pixel to another drawn with a pen (widths below 2 give the thin line).
void RasterLine(LayerSize layer, PixelPoint from, PixelPoint to, int32_t penWidth,
                const SpanSink& sink);

// A direction from the centre of an ellipse, given as an offset from it.
struct ArcDirection {
  int32_t X = 0, Y = 0;
};

// The direction of a bearing in degrees (0 up, growing clockwise on the screen), as the offset
// of a point about 1000 pixels from the centre.
ArcDirection BearingDirection(int32_t bearing);

struct ArcShape {
  PixelPoint Corner1, Corner2;  // the ellipse touches the rectangle's outermost pixels
  ArcDirection From, To;        // clockwise from From to To; equal directions: the whole ellipse
};

void RasterArc(LayerSize layer, const ArcShape& arc, int32_t penWidth, const SpanSink& sink);

}  // namespace vekta

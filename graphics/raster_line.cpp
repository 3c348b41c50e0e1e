// Lines. The thin line (pen width below 2) has one pixel per step along its longer axis, the
// other coordinate rounded half up: both end pixels are always drawn, the steps are 8-connected,
// and the pixels are the same whichever end the line is drawn from.
//
// A wider pen of width w covers every pixel whose centre lies within w/2 of the line, as if a
// disc of diameter w were swept along it: ends are round and the thickness does not depend on
// the slope. For odd w the line runs through pixel centres; for even w it is moved half a pixel
// up and to the left, so that a horizontal or vertical stroke is exactly w pixels thick (even
// widths cannot be centred on a pixel). That region is convex, so each row holds one run.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "graphics/raster.h"

namespace vekta {
namespace {

// Rounds toward minus infinity, for den > 0.
int64_t FloorDiv(__int128 num, __int128 den) {
  __int128 quotient = num / den;
  if (num % den != 0 && num < 0) --quotient;
  return static_cast<int64_t>(quotient);
}

// Steps the major axis from major0 to major0 + dMajor (dMajor > 0, |dMinor| <= dMajor), only
// where it lies inside 0..majorLimit-1.
template <class Plot>
void WalkMajorAxis(int64_t major0, int64_t minor0, int64_t dMajor, int64_t dMinor, int majorLimit,
                   Plot plot) {
  const int64_t first = std::max<int64_t>(major0, 0);
  const int64_t last = std::min<int64_t>(major0 + dMajor, majorLimit - 1);
  for (int64_t major = first; major <= last; ++major) {
    const __int128 twice = __int128{2} * dMinor * (major - major0) + dMajor;
    plot(major, minor0 + FloorDiv(twice, __int128{2} * dMajor));
  }
}

void ThinLine(LayerSize layer, PixelPoint a, PixelPoint b, const SpanSink& sink) {
  auto plot = [&](int64_t x, int64_t y) {
    if (x >= 0 && x < layer.Width && y >= 0 && y < layer.Height) {
      sink(static_cast<int>(y), static_cast<int>(x), static_cast<int>(x));
    }
  };
  int64_t dx = int64_t{b.X} - a.X;
  int64_t dy = int64_t{b.Y} - a.Y;
  if (dx == 0 && dy == 0) {
    plot(a.X, a.Y);
    return;
  }
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  if ((xMajor ? dx : dy) < 0) {
    std::swap(a, b);
    dx = -dx;
    dy = -dy;
  }
  if (xMajor) {
    WalkMajorAxis(a.X, a.Y, dx, dy, layer.Width, plot);
  } else {
    WalkMajorAxis(a.Y, a.X, dy, dx, layer.Height, [&](int64_t y, int64_t x) { plot(x, y); });
  }
}

struct Range {
  double Lo = -std::numeric_limits<double>::infinity();
  double Hi = std::numeric_limits<double>::infinity();
  bool Empty() const { return Lo > Hi; }
};

// Narrows r to the x where slope * x + offset lies within lo..hi.
void Restrict(Range& r, double slope, double offset, double lo, double hi) {
  if (slope == 0) {
    if (offset < lo || offset > hi) r.Lo = r.Hi + 1;
    return;
  }
  double from = (lo - offset) / slope;
  double to = (hi - offset) / slope;
  if (slope < 0) std::swap(from, to);
  r.Lo = std::max(r.Lo, from);
  r.Hi = std::min(r.Hi, to);
}

struct Stroke {
  double X0, Y0, X1, Y1, Radius;
};

Range DiscRow(double cx, double cy, double radius, double y) {
  const double q = radius * radius - (y - cy) * (y - cy);
  if (q < 0) return {1, 0};
  const double half = std::sqrt(q);
  return {cx - half, cx + half};
}

// The part of the stroke between its end discs: within the segment's length along it and
// within the radius across it.
Range BodyRow(const Stroke& s, double y) {
  const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  Range r;
  if (length == 0) return {1, 0};
  Restrict(r, dx, -s.X0 * dx + (y - s.Y0) * dy, 0, length * length);
  Restrict(r, dy, -s.X0 * dy - (y - s.Y0) * dx, -s.Radius * length, s.Radius * length);
  return r;
}

Range StrokeRow(const Stroke& s, double y) {
  Range all{1, 0};
  for (const Range& part :
       {DiscRow(s.X0, s.Y0, s.Radius, y), DiscRow(s.X1, s.Y1, s.Radius, y), BodyRow(s, y)}) {
    if (part.Empty()) continue;
    all = all.Empty() ? part : Range{std::min(all.Lo, part.Lo), std::max(all.Hi, part.Hi)};
  }
  return all;
}

void WideLine(LayerSize layer, PixelPoint a, PixelPoint b, int32_t penWidth, const SpanSink& sink) {
  const double shift = penWidth % 2 == 0 ? -0.5 : 0.0;
  const Stroke s{a.X + shift, a.Y + shift, b.X + shift, b.Y + shift, penWidth / 2.0};
  const double top = std::max(std::ceil(std::min(s.Y0, s.Y1) - s.Radius), 0.0);
  const double bottom = std::min(std::floor(std::max(s.Y0, s.Y1) + s.Radius), layer.Height - 1.0);
  if (top > bottom) return;
  for (int y = static_cast<int>(top); y <= bottom; ++y) {
    const Range r = StrokeRow(s, y);
    if (r.Empty()) continue;
    const double x0 = std::max(std::ceil(r.Lo), 0.0);
    const double x1 = std::min(std::floor(r.Hi), layer.Width - 1.0);
    if (x0 <= x1) sink(y, static_cast<int>(x0), static_cast<int>(x1));
  }
}

}  // namespace

void RasterLine(LayerSize layer, PixelPoint from, PixelPoint to, int32_t penWidth,
                const SpanSink& sink) {
  if (penWidth < 2) {
    ThinLine(layer, from, to, sink);
  } else {
    WideLine(layer, from, to, penWidth, sink);
  }
}

}  // namespace vekta

// Arcs and ellipses. The ellipse inscribed in the rectangle of corners (x1, y1) and (x2, y2)
// passes through the centres of the rectangle's outermost pixels: ARC 50 50 150 150 0 0 draws a
// circle through columns 50 and 150 and rows 50 and 150, centred at (100, 100), diameter 100.
// The work is done in doubled coordinates, so that the half-pixel centre of a rectangle with an
// odd number of pixels between its corners stays exact, and every shape is mirror-symmetric
// about both axes of its ellipse by construction.
//
// The thin curve (pen width below 2) is sampled one pixel per column where the curve is flatter
// than 45 degrees and one pixel per row where it is steeper, each sample rounded to the nearest
// pixel; the two parts overlap by a pixel so the curve has no gaps. A wider pen of width w
// covers the pixels inside or on the ellipse grown by w/2 on each semi-axis and outside the one
// shrunk by w/2: w pixels thick where the curve meets its axes, close to w elsewhere.
//
// An arc keeps the pixels whose direction from the centre lies in the clockwise sweep between
// the two given directions, so its ends are cut along those rays.
#include <algorithm>
#include <cmath>

#include "graphics/raster.h"

namespace vekta {
namespace {

constexpr double kPi = 3.14159265358979323846;

int64_t FloorHalf(int64_t n) {
  return n >= 0 ? n / 2 : -((1 - n) / 2);
}
int64_t CeilHalf(int64_t n) {
  return -FloorHalf(-n);
}

// Twice the centre, and twice the semi-axes (the rectangle's size between pixel centres).
struct Ellipse {
  int64_t X0, Y0, A2, B2;
};

Ellipse InscribedIn(PixelPoint p, PixelPoint q) {
  return {int64_t{p.X} + q.X, int64_t{p.Y} + q.Y, std::llabs(int64_t{q.X} - p.X),
          std::llabs(int64_t{q.Y} - p.Y)};
}

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  return ax * by - ay * bx;
}

// The clockwise sweep from one direction to another, on a screen whose y grows downward.
class Sweep {
 public:
  Sweep(ArcDirection from, ArcDirection to) : from_(from), to_(to) {
    turn_ = Cross(from.X, from.Y, to.X, to.Y);
    full_ = turn_ == 0 && int64_t{from.X} * to.X + int64_t{from.Y} * to.Y > 0;
  }

  bool Full() const { return full_; }

  // (vx, vy): a pixel's offset from the centre, in any scale.
  bool Contains(int64_t vx, int64_t vy) const {
    if (full_) return true;
    const bool afterFrom = Cross(from_.X, from_.Y, vx, vy) >= 0;
    const bool beforeTo = Cross(vx, vy, to_.X, to_.Y) >= 0;
    if (turn_ > 0) return afterFrom && beforeTo;  // less than half a turn
    if (turn_ < 0) return afterFrom || beforeTo;  // more than half a turn
    return afterFrom;                             // exactly half a turn
  }

 private:
  ArcDirection from_, to_;
  int64_t turn_;
  bool full_;
};

// Reports the pixels of row y from x0 to x1 that lie inside the layer and the sweep.
class ArcPainter {
 public:
  ArcPainter(LayerSize layer, const Ellipse& e, const Sweep& sweep, const SpanSink& sink)
      : layer_(layer), e_(e), sweep_(sweep), sink_(sink) {}

  void Span(int64_t y, int64_t x0, int64_t x1) const {
    if (y < 0 || y >= layer_.Height) return;
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, layer_.Width - 1);
    if (sweep_.Full()) {
      if (x0 <= x1) sink_(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
      return;
    }
    int64_t runStart = -1;
    for (int64_t x = x0; x <= x1 + 1; ++x) {
      const bool inside = x <= x1 && sweep_.Contains(2 * x - e_.X0, 2 * y - e_.Y0);
      if (inside && runStart < 0) runStart = x;
      if (!inside && runStart >= 0) {
        sink_(static_cast<int>(y), static_cast<int>(runStart), static_cast<int>(x - 1));
        runStart = -1;
      }
    }
  }

  void Pixel(int64_t x, int64_t y) const { Span(y, x, x); }

 private:
  LayerSize layer_;
  Ellipse e_;
  const Sweep& sweep_;
  const SpanSink& sink_;
};

// Half the extent, doubled, of an ellipse with doubled semi-axes along and across, at the
// doubled offset `offset` from its centre along the other axis; offset must not exceed along.
double HalfChord(int64_t offset, int64_t along, int64_t across) {
  const double t = along == 0 ? 0.0 : static_cast<double>(offset) / static_cast<double>(along);
  return static_cast<double>(across) * std::sqrt(std::max(0.0, 1.0 - t * t));
}

// The nearest whole number to d >= 0 with the parity of `parity` (ties round up), so that a
// doubled offset from a doubled centre lands on a pixel.
int64_t NearestOfParity(double d, int64_t parity) {
  const int64_t p = parity & 1;
  return 2 * static_cast<int64_t>(std::floor((d - static_cast<double>(p)) / 2.0 + 0.5)) + p;
}

// Samples the curve once per step along one axis (u) for the doubled offsets up to reach,
// plotting the pixel on each side of the centre across the other axis (v).
template <class Plot>
void SampleAlong(int64_t u0, int64_t uSemi, int64_t v0, int64_t vSemi, int64_t reach, int uLimit,
                 Plot plot) {
  const int64_t k = std::min(reach, uSemi);
  const int64_t first = std::max<int64_t>(CeilHalf(u0 - k), 0);
  const int64_t last = std::min<int64_t>(FloorHalf(u0 + k), uLimit - 1);
  for (int64_t u = first; u <= last; ++u) {
    const int64_t n = NearestOfParity(HalfChord(2 * u - u0, uSemi, vSemi), v0);
    plot(u, (v0 - n) / 2);
    plot(u, (v0 + n) / 2);
  }
}

// The doubled offset from the centre along the first axis where the curve turns 45 degrees,
// plus a pixel of overlap.
int64_t FlatReach(int64_t a2, int64_t b2) {
  const double a = static_cast<double>(a2), b = static_cast<double>(b2);
  const double norm = std::sqrt(a * a + b * b);
  return (norm == 0 ? 0 : static_cast<int64_t>(std::floor(a * a / norm))) + 2;
}

void ThinCurve(LayerSize layer, const Ellipse& e, const ArcPainter& paint) {
  SampleAlong(e.X0, e.A2, e.Y0, e.B2, FlatReach(e.A2, e.B2), layer.Width,
              [&](int64_t x, int64_t y) { paint.Pixel(x, y); });
  SampleAlong(e.Y0, e.B2, e.X0, e.A2, FlatReach(e.B2, e.A2), layer.Height,
              [&](int64_t y, int64_t x) { paint.Pixel(x, y); });
}

// Doubled half-width of the pixels inside or on the ellipse at doubled row offset dy, or -1
// when the row misses it.
int64_t InsideReach(int64_t dy, int64_t a2, int64_t b2) {
  if (a2 < 0 || b2 < 0 || std::llabs(dy) > b2) return -1;
  return static_cast<int64_t>(std::floor(HalfChord(std::llabs(dy), b2, a2)));
}

void WideCurve(LayerSize layer, const Ellipse& e, int32_t penWidth, const ArcPainter& paint) {
  const int64_t outerA = e.A2 + penWidth, outerB = e.B2 + penWidth;
  const int64_t innerA = e.A2 - penWidth, innerB = e.B2 - penWidth;
  const int64_t top = std::max<int64_t>(CeilHalf(e.Y0 - outerB), 0);
  const int64_t bottom = std::min<int64_t>(FloorHalf(e.Y0 + outerB), layer.Height - 1);
  for (int64_t y = top; y <= bottom; ++y) {
    const int64_t dy = 2 * y - e.Y0;
    const int64_t outer = InsideReach(dy, outerA, outerB);
    const int64_t inner = innerA > 0 && innerB > 0 ? InsideReach(dy, innerA, innerB) : -1;
    if (inner < 0) {
      paint.Span(y, CeilHalf(e.X0 - outer), FloorHalf(e.X0 + outer));
    } else {
      paint.Span(y, CeilHalf(e.X0 - outer), FloorHalf(e.X0 - inner - 1));
      paint.Span(y, CeilHalf(e.X0 + inner + 1), FloorHalf(e.X0 + outer));
    }
  }
}

}  // namespace

ArcDirection BearingDirection(int32_t bearing) {
  const auto degrees = static_cast<float>(bearing);
  const auto theta = static_cast<float>(degrees * kPi / 180.0 - kPi / 2.0);
  return {static_cast<int32_t>(std::trunc(1000.0 * std::cos(static_cast<double>(theta)))),
          static_cast<int32_t>(std::trunc(1000.0 * std::sin(static_cast<double>(theta))))};
}

void RasterArc(LayerSize layer, const ArcShape& arc, int32_t penWidth, const SpanSink& sink) {
  const Ellipse e = InscribedIn(arc.Corner1, arc.Corner2);
  const Sweep sweep(arc.From, arc.To);
  const ArcPainter paint(layer, e, sweep, sink);
  if (penWidth < 2) {
    ThinCurve(layer, e, paint);
  } else {
    WideCurve(layer, e, penWidth, paint);
  }
}

}  // namespace vekta

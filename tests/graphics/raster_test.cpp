// Lines and arcs on the graphics layer, checked on their pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics/graphics_layer.h"
#include "tests/graphics/layer_pictures.h"

namespace vekta {
namespace {

using testing::Drawn;
using testing::Picture;
using testing::Pieces;
using testing::Pixels;

// White ink gives painted pixels a nonzero colour, which is what Drawn and Picture count as drawn.
GraphicsLayer Layer(int width, int height, int penWidth = 1) {
  GraphicsLayer layer;
  layer.Resize(width, height);
  layer.SetInk(255, 255, 255, penWidth);
  return layer;
}

// The layer is 64 pixels a side and the pen is set before the stroke. Returning a pixel set lets
// two strokes be compared whole with ==.
Pixels LinePixels(int width, int x1, int y1, int x2, int y2) {
  GraphicsLayer layer = Layer(64, 64, width);
  layer.Line(x1, y1, x2, y2);
  return Drawn(layer);
}

struct Segment {
  int x1, y1, x2, y2;
};
// A single point, level, upright and both diagonal strokes, then shallow and steep slopes, some
// running leftwards or upwards. Coordinates stay between 1 and 60, inside the layer of LinePixels,
// so clipping cannot remove an end point that a test looks for.
const std::vector<Segment> kSegments = {
    {5, 5, 5, 5},   {3, 10, 40, 10}, {10, 3, 10, 50}, {4, 4, 44, 44},  {50, 6, 6, 50},
    {7, 9, 52, 21}, {9, 7, 21, 52},  {60, 2, 3, 17},  {30, 60, 33, 1}, {12, 40, 58, 39},
};

TEST(Lines, ThinLinesHitBothEndsOnePixelPerStepWithoutGaps) {
  for (const Segment& s : kSegments) {
    const Pixels p = LinePixels(1, s.x1, s.y1, s.x2, s.y2);
    // The longer axis sets the step count: from (7, 9) to (52, 21) it is max(45, 12) = 45 steps
    // and so 46 pixels, the start included. The single point takes 0 steps and 1 pixel.
    const auto steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>{s.x1, s.y1, s.x2, s.y2}));
    EXPECT_TRUE(p.count({s.x1, s.y1}) && p.count({s.x2, s.y2}));
    EXPECT_EQ(p.size(), static_cast<size_t>(steps + 1));
    // Diagonal neighbours must count here: with side neighbours alone, the stroke from (4, 4) to
    // (44, 44) would fall into 41 pieces.
    EXPECT_EQ(Pieces(p, true), 1);
    EXPECT_EQ(p, LinePixels(1, s.x2, s.y2, s.x1, s.y1)) << "the same drawn from the other end";
  }
}

TEST(Lines, PensOfWidthBelowTwoDrawTheThinLine) {
  // The last width is the lowest int, written as a difference because 2147483648 does not fit an
  // int.
  for (const int width : {0, -1, -2147483647 - 1})
    EXPECT_EQ(LinePixels(width, 7, 9, 52, 21), LinePixels(1, 7, 9, 52, 21));
}

TEST(Lines, WidePensCoverTheEndsAndStayInOnePiece) {
  for (const int width : {2, 3, 4, 5, 8}) {
    for (const Segment& s : kSegments) {
      SCOPED_TRACE(::testing::PrintToString(std::vector<int>{width, s.x1, s.y1, s.x2, s.y2}));
      const Pixels p = LinePixels(width, s.x1, s.y1, s.x2, s.y2);
      EXPECT_TRUE(p.count({s.x1, s.y1}) && p.count({s.x2, s.y2}));
      // Stricter than for thin lines: a wide stroke has to hang together through pixel sides, not
      // just corners.
      EXPECT_EQ(Pieces(p, false), 1);
      EXPECT_EQ(p, LinePixels(width, s.x2, s.y2, s.x1, s.y1));
    }
  }
}

TEST(Lines, WidePensAreExactlyTheirWidthAcrossStraightStrokes) {
  for (int width = 2; width <= 9; ++width) {
    // The strokes are measured halfway along, at column 30 and row 30. The ends are 20 pixels
    // away, so the round caps of a pen up to 9 wide cannot affect the count.
    const Pixels horizontal = LinePixels(width, 10, 30, 50, 30);
    const Pixels vertical = LinePixels(width, 30, 10, 30, 50);
    int across = 0, down = 0;
    for (int i = 0; i < 64; ++i) {
      across += horizontal.count({30, i});
      down += vertical.count({i, 30});
    }
    EXPECT_EQ(across, width);
    EXPECT_EQ(down, width);
  }
}

TEST(Lines, RoundPenShapes) {
  // A pen of 5 reaches 2 pixels to each side of its point, so the ends at columns 3 and 7 give
  // columns 1 to 9. The outermost rows are one pixel shorter at both ends, which is the rounding.
  GraphicsLayer layer = Layer(11, 7, 5);
  layer.Line(3, 3, 7, 3);
  EXPECT_EQ(Picture(layer),
            "...........\n"
            "..#######..\n"
            ".#########.\n"
            ".#########.\n"
            ".#########.\n"
            "..#######..\n"
            "...........\n");
  // With width 4 the point (3, 3) covers columns and rows 1 to 4: two pixels before the point but
  // one after it.
  GraphicsLayer even = Layer(6, 6, 4);
  even.Line(3, 3, 3, 3);
  EXPECT_EQ(Picture(even),
            "......\n"
            "..##..\n"
            ".####.\n"
            ".####.\n"
            "..##..\n"
            "......\n")
      << "an even pen sits half a pixel up and left of its point";
}

TEST(Lines, FarEndpointsCostOnlyTheLayerAndLandExactly) {
  GraphicsLayer layer = Layer(40, 30);
  // The ends are 4294967295 columns apart, more than an int holds, so both the arithmetic and the
  // running time are put to the test.
  layer.Line(-2147483647 - 1, 7, 2147483647, 7);
  layer.Line(-2000000000, -1999999990, 2000000000, 2000000010);  // the diagonal y = x + 10
  Pixels expected;
  for (int x = 0; x < 40; ++x) expected.insert({x, 7});
  // Column 19 is the last one on the diagonal, as 19 + 10 = 29 is the bottom row of the layer.
  for (int x = 0; x < 20; ++x) expected.insert({x, x + 10});
  EXPECT_EQ(Drawn(layer), expected);

  GraphicsLayer wide = Layer(40, 30, 2147483647);
  // The point itself lies off the layer, so whatever is drawn comes from the reach of the pen.
  wide.Line(-5, -5, -5, -5);
  EXPECT_EQ(Drawn(wide).size(), 40u * 30u) << "a huge pen covers the whole layer";
}

// ARC 50 50 150 150 0 0: a circle through columns and rows 50 and 150.
Pixels Circle(int x1, int y1, int x2, int y2, int a1 = 0, int a2 = 0, int width = 1) {
  // The lowest edge among the rectangles drawn through this helper is row 200, so 220 pixels a
  // side leave whole curves and their pens unclipped.
  GraphicsLayer layer = Layer(220, 220, width);
  layer.Arc(x1, y1, x2, y2, a1, a2);
  return Drawn(layer);
}

// Every pixel mirrored about the centre's vertical and horizontal axes (and its diagonal, when
// round) is drawn too.
void ExpectSymmetric(const Pixels& p, int twiceCx, int twiceCy, bool round) {
  // The centre is passed doubled to keep it whole when it falls between two pixels: columns 50 to
  // 151 give 201, and 201 - 50 = 151 is the mirror of 50. A failed ASSERT leaves this helper at
  // the first bad pixel, but the calling test goes on.
  for (const auto& [x, y] : p) {
    ASSERT_TRUE(p.count({twiceCx - x, y}) && p.count({x, twiceCy - y})) << x << "," << y;
    if (round) {
      ASSERT_TRUE(p.count({(twiceCx - twiceCy) / 2 + y, (twiceCy - twiceCx) / 2 + x}));
    }
  }
}

TEST(Arcs, FullCircleIsSymmetricWithDiameterHundredAroundTheCentre) {
  const Pixels p = Circle(50, 50, 150, 150);
  // The set is ordered by x first, so its first and last entries are the leftmost and rightmost
  // pixels.
  EXPECT_EQ(p.begin()->first, 50);
  EXPECT_EQ(p.rbegin()->first, 150);
  for (const auto& point : {std::pair{100, 50}, {100, 150}, {50, 100}, {150, 100}}) {
    EXPECT_TRUE(p.count(point)) << point.first << "," << point.second;
  }
  ExpectSymmetric(p, 200, 200, true);
  for (const auto& [x, y] : p) {
    const double r = std::hypot(x - 100, y - 100);
    EXPECT_NEAR(r, 50, 0.75) << x << "," << y;
    // A loose end of an open curve would have one neighbour, so asking for two at each pixel shows
    // that the curve closes. The pixel itself is left out of the count by (dx || dy).
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && p.count({x + dx, y + dy});
    }
    EXPECT_GE(neighbours, 2) << "a closed curve: " << x << "," << y;
  }
  EXPECT_EQ(Pieces(p, true), 1);
}

TEST(Arcs, EqualBearingsDrawTheWholeEllipse) {
  EXPECT_EQ(Circle(50, 50, 150, 150, 90, 90), Circle(50, 50, 150, 150));
  // Bearings 30 and 390 differ by a full turn and so count as equal.
  EXPECT_EQ(Circle(50, 50, 150, 150, 30, 390), Circle(50, 50, 150, 150));
}

TEST(Arcs, QuarterFromTheTopPointClockwiseToTheRightPoint) {
  const Pixels whole = Circle(50, 50, 150, 150);
  const Pixels quarter = Circle(50, 50, 150, 150, 0, 90);
  Pixels expected;
  for (const auto& [x, y] : whole) {
    // Rows grow downwards, so y <= 100 is the upper half. Both limits are inclusive because an arc
    // contains its end points.
    if (x >= 100 && y <= 100) expected.insert({x, y});
  }
  EXPECT_EQ(quarter, expected);
  EXPECT_TRUE(quarter.count({100, 50}) && quarter.count({150, 100}));

  Pixels rest;
  for (const auto& [x, y] : whole) {
    // The axis pixels (100, 50) and (150, 100) belong to this arc as well as to the quarter, so
    // the two arcs overlap there instead of leaving a gap.
    if (x <= 100 || y >= 100) rest.insert({x, y});
  }
  EXPECT_EQ(Circle(50, 50, 150, 150, 90, 0), rest) << "the other way round: three quarters";
}

TEST(Arcs, HalfTurnAndReversedCorners) {
  const Pixels whole = Circle(50, 50, 150, 150);
  Pixels right;
  for (const auto& [x, y] : whole) {
    if (x >= 100) right.insert({x, y});
  }
  EXPECT_EQ(Circle(50, 50, 150, 150, 0, 180), right);
  // Opposite corners given in reverse order describe the same rectangle.
  EXPECT_EQ(Circle(150, 150, 50, 50), whole);
}

TEST(Arcs, EllipsesAreSymmetricClosedCurvesWithinTheirRectangle) {
  struct Box {
    int x1, y1, x2, y2;
  };
  // Besides a wide and a tall ellipse, the boxes include centres between pixels, such as 100.5 for
  // 50 to 151, and rectangles just two rows or two columns across.
  for (const Box& b : {Box{10, 20, 190, 60}, Box{20, 5, 50, 200}, Box{50, 50, 151, 151},
                       Box{3, 3, 8, 4}, Box{30, 40, 31, 90}}) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>{b.x1, b.y1, b.x2, b.y2}));
    const Pixels p = Circle(b.x1, b.y1, b.x2, b.y2);
    ExpectSymmetric(p, b.x1 + b.x2, b.y1 + b.y2, false);
    EXPECT_EQ(Pieces(p, true), 1);
    // The minima start at 1000, beyond the 220 pixel layer, so the first pixel visited replaces
    // them.
    int left = 1000, right = 0, top = 1000, bottom = 0;
    for (const auto& [x, y] : p) {
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_EQ(left, b.x1);
    EXPECT_EQ(right, b.x2);
    EXPECT_EQ(top, b.y1);
    EXPECT_EQ(bottom, b.y2);
  }
}

TEST(Arcs, FlatEllipsesAreSegmentsAndPoints) {
  Pixels segment;
  // Both ends belong to the segment: rows 10 to 30 make 21 pixels.
  for (int y = 10; y <= 30; ++y) segment.insert({40, y});
  EXPECT_EQ(Circle(40, 10, 40, 30), segment);
  EXPECT_EQ(Circle(40, 10, 40, 10), (Pixels{{40, 10}}));
}

TEST(Arcs, WidePensAreTheirWidthWhereTheCurveMeetsItsAxes) {
  for (const int width : {2, 3, 5}) {
    const Pixels p = Circle(50, 50, 150, 150, 0, 0, width);
    int top = 0, left = 0;
    // Only i < 100 is counted, which leaves out the opposite side of the circle near 150.
    for (int i = 0; i < 220; ++i) {
      top += p.count({100, i}) && i < 100;
      left += p.count({i, 100}) && i < 100;
    }
    EXPECT_EQ(top, width);
    EXPECT_EQ(left, width);
    // Even pens are symmetric here too, unlike the even pen of a line, which sits off its point.
    ExpectSymmetric(p, 200, 200, true);
    EXPECT_EQ(Pieces(p, false), 1);
  }
  const Pixels arc = Circle(50, 50, 150, 150, 0, 90, 5);
  // The ends of a wide arc are cut along the axes, not rounded like those of a line, so no pixel
  // crosses column or row 100.
  for (const auto& [x, y] : arc) EXPECT_TRUE(x >= 100 && y <= 100) << x << "," << y;
}

TEST(Arcs, HugeEllipsesCostOnlyTheLayer) {
  GraphicsLayer layer = Layer(40, 30, 3);
  // This curve passes far outside the layer, which lies near its centre, so the pixels found in
  // row 10 come from the second arc.
  layer.Arc(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, 0, 0);
  layer.Arc(-1000000000, 10, 1000000000, 20, 0, 0);  // flat: its top runs along row 10
  Pixels row10;
  for (const auto& [x, y] : Drawn(layer)) {
    if (y == 10) row10.insert({x, y});
  }
  EXPECT_EQ(row10.size(), 40u);
}

// The sine and cosine of the single-precision angle fall just short of 1 for three of the four
// axes, and truncation makes 999 of them: only the direction counts.
TEST(BearingDirection, PointsAboutAThousandPixelsOutClockwiseFromUp) {
  struct Case {
    int bearing, x, y;
  };
  // Up is negative y. For 45 degrees both parts are 707.1 in size and lose their fraction; 360
  // repeats 0, and -90 repeats 270.
  for (const Case& c : {Case{0, 0, -999}, Case{90, 1000, 0}, Case{180, 0, 999}, Case{270, -999, 0},
                        Case{45, 707, -707}, Case{360, 0, -999}, Case{-90, -999, 0}}) {
    const ArcDirection d = BearingDirection(c.bearing);
    EXPECT_EQ(d.X, c.x) << c.bearing;
    EXPECT_EQ(d.Y, c.y) << c.bearing;
  }
}

}  // namespace
}  // namespace vekta

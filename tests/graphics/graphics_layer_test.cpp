/*
 * Pins down how the graphics layer draws, clears, scrolls and reports changes, with each test
 * working on a small layer of its own. Areas are given by two corners that both belong to the
 * area, while a PixelRect ends one past its last pixel. Calling TakeChanged returns the area
 * changed since the previous call and starts afresh, so the order of those calls is part of what a
 * test checks. Scroll results are compared with a copy made before the move.
 */
#include "graphics/graphics_layer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/graphics/layer_pictures.h"

namespace vekta {
namespace {

using testing::Drawn;
using testing::PaintAll;
using testing::Picture;
using testing::Pixels;

GraphicsLayer Layer(int width, int height) {
  GraphicsLayer layer;
  layer.Resize(width, height);
  return layer;
}

TEST(GraphicsLayer, StartsBlackHiddenWithRedInkAndThinPen) {
  GraphicsLayer layer = Layer(4, 3);
  EXPECT_FALSE(layer.Visible());
  EXPECT_TRUE(Drawn(layer).empty());
  EXPECT_EQ(layer.Ink(), 0xFF0000u);
  EXPECT_EQ(layer.PenWidth(), 1);
  EXPECT_EQ(layer.PenPosition().X, 0);
  EXPECT_EQ(layer.PenPosition().Y, 0);
}

TEST(GraphicsLayer, InkIsClampedAndTheWidthTakenAsItIs) {
  GraphicsLayer layer = Layer(4, 3);
  // Each channel is clamped to 0 to 255 by itself: 300 becomes FF, -20 becomes 00 and 128 stays
  // 80, which gives FF0080.
  layer.SetInk(300, -20, 128, 1);
  EXPECT_EQ(layer.Ink(), 0xFF0080u);
  layer.SetInk(0, 255, 0, -3);
  EXPECT_EQ(layer.Ink(), 0x00FF00u);
  EXPECT_EQ(layer.PenWidth(), -3);
}

TEST(GraphicsLayer, OnlyExactBlackIsSeeThrough) {
  GraphicsLayer layer = Layer(3, 1);
  layer.SetInk(1, 1, 1, 1);
  layer.Plot(0, 0);
  layer.SetInk(0, 0, 0, 1);
  layer.Plot(1, 0);
  EXPECT_EQ(layer.Pixels()[0], 0xFF010101u) << "near-black covers the text";
  EXPECT_EQ(layer.Pixels()[1], 0u) << "black lets it through";
  EXPECT_EQ(layer.Pixels()[2], 0u);
}

TEST(GraphicsLayer, ClearTakesBothCornersInAnyOrder) {
  const Pixels block = [] {
    Pixels p;
    for (int y = 5; y <= 10; ++y) {
      for (int x = 5; x <= 10; ++x) p.insert({x, y});
    }
    return p;
  }();
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case& c :
       {Case{5, 5, 10, 10}, Case{10, 10, 5, 5}, Case{10, 5, 5, 10}, Case{5, 10, 10, 5}}) {
    GraphicsLayer layer = Layer(16, 16);
    // A new layer is black already, so it is painted first; otherwise cleared pixels could not be
    // told from untouched ones.
    PaintAll(layer, 0xFFFFFF);
    layer.Clear(c.x1, c.y1, c.x2, c.y2);
    Pixels cleared;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (layer.ColourAt(x, y) == 0) cleared.insert({x, y});
      }
    }
    EXPECT_EQ(cleared, block) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
  }
}

TEST(GraphicsLayer, ClearOfOnePixelAndBeyondTheEdges) {
  GraphicsLayer layer = Layer(16, 16);
  PaintAll(layer, 0xFFFFFF);
  layer.Clear(7, 7, 7, 7);
  EXPECT_EQ(Drawn(layer).size(), 255u);
  EXPECT_EQ(layer.ColourAt(7, 7), 0u);
  // The lowest int is written as a difference because 2147483648 does not fit an int literal. With
  // the far corner at the highest int, adding 1 before cutting the area to the layer would
  // overflow.
  layer.Clear(-2147483647 - 1, -5, 2147483647, 2147483647);
  EXPECT_TRUE(Drawn(layer).empty());
}

TEST(GraphicsLayer, PlotSetsOnePixelWhateverThePenWidth) {
  GraphicsLayer layer = Layer(9, 9);
  layer.SetInk(0, 255, 0, 7);
  layer.Plot(4, 4);
  // One column left of the layer and one row below it, as rows run from 0 to 8: both plots must be
  // dropped.
  layer.Plot(-1, 4);
  layer.Plot(4, 9);
  EXPECT_EQ(Drawn(layer), (Pixels{{4, 4}}));
  EXPECT_EQ(layer.ColourAt(4, 4), 0x00FF00u);
  EXPECT_EQ(layer.PenPosition().X, 0) << "plotting does not move the pen";
}

TEST(GraphicsLayer, LineMovesThePenAndDrawToContinuesFromIt) {
  GraphicsLayer layer = Layer(8, 6);
  layer.Line(1, 1, 5, 1);
  EXPECT_EQ(layer.PenPosition().X, 5);
  layer.DrawTo(5, 4);
  // Moving must leave no trace: the pen goes from 5,4 to 1,4 and draws on to 3,4, so the pixel at
  // 4,4 stays blank in the picture.
  layer.MoveTo(1, 4);
  layer.DrawTo(3, 4);
  EXPECT_EQ(Picture(layer),
            "........\n"
            ".#####..\n"
            ".....#..\n"
            ".....#..\n"
            ".###.#..\n"
            "........\n");
  EXPECT_EQ(layer.PenPosition().X, 3);
  EXPECT_EQ(layer.PenPosition().Y, 4);
}

// A pattern in which every pixel tells where it came from.
void PaintPattern(GraphicsLayer& layer) {
  for (int y = 0; y < layer.Height(); ++y) {
    // The column goes into the red byte and the row into the low byte, so 2,1 holds 0x030002.
    // Adding 1 keeps 0,0 from being black, which the scroll tests read as uncovered. Values stay
    // distinct while neither side of the layer exceeds 255.
    for (int x = 0; x < layer.Width(); ++x) layer.SetColour(x, y, 0x010000u * (x + 1) + (y + 1));
  }
}

TEST(GraphicsLayer, ScrollWholeLayerOneLeft) {
  GraphicsLayer layer = Layer(12, 7);
  PaintPattern(layer);
  const GraphicsLayer before = layer;
  layer.Scroll(0, 0, 11, 6, -1, 0);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 11; ++x) EXPECT_EQ(layer.ColourAt(x, y), before.ColourAt(x + 1, y));
    EXPECT_EQ(layer.ColourAt(11, y), 0u);
  }
}

TEST(GraphicsLayer, ScrollByNothingChangesNothing) {
  GraphicsLayer layer = Layer(12, 7);
  PaintPattern(layer);
  layer.TakeChanged();
  const GraphicsLayer before = layer;
  layer.Scroll(0, 0, 11, 6, 0, 0);
  EXPECT_EQ(Picture(layer), Picture(before));
  EXPECT_TRUE(layer.TakeChanged().Empty());
}

// Each pixel of the area takes the pixel dx, dy before it when that lies in the area too, and
// black otherwise; the rest of the layer stays. Off-layer parts of the area hold black.
TEST(GraphicsLayer, ScrollMovesTheAreaAndBlackensWhatItUncovers) {
  struct Case {
    int x1, y1, x2, y2, dx, dy;
  };
  // The area from 2,1 to 9,6 is 8 wide and 6 high, so a shift of 8 across or 6 up leaves nothing
  // of it. Other cases swap the corners, hang over the edges of the layer, shift much further than
  // the area is wide or use a single pixel.
  const std::vector<Case> cases = {
      {2, 1, 9, 6, 3, 0},   {2, 1, 9, 6, -3, 0},    {2, 1, 9, 6, 0, 2},  {2, 1, 9, 6, 0, -2},
      {2, 1, 9, 6, 2, 2},   {2, 1, 9, 6, -1, 3},    {9, 6, 2, 1, 1, -1}, {0, 0, 11, 7, 5, -4},
      {-3, -3, 4, 4, 1, 1}, {8, 5, 20, 20, -2, -2}, {2, 1, 9, 6, 8, 0},  {2, 1, 9, 6, 0, -6},
      {2, 1, 9, 6, 100, 1}, {2, 1, 2, 1, 1, 0},     {5, 5, 5, 5, 0, -1},
  };
  for (const Case& c : cases) {
    GraphicsLayer layer = Layer(12, 8);
    PaintPattern(layer);
    const GraphicsLayer before = layer;
    layer.Scroll(c.x1, c.y1, c.x2, c.y2, c.dx, c.dy);
    auto inArea = [&](int x, int y) {
      return x >= std::min(c.x1, c.x2) && x <= std::max(c.x1, c.x2) && y >= std::min(c.y1, c.y2) &&
             y <= std::max(c.y1, c.y2);
    };
    auto onLayer = [&](int x, int y) { return x >= 0 && x < 12 && y >= 0 && y < 8; };
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 12; ++x) {
        // Looks back from the target to its source. With 2,1 to 9,6 moved by 3,0, the pixel at 5,1
        // takes the one at 2,1, while 4,1 would take 1,1 from outside the area and turns black.
        const int sx = x - c.dx, sy = y - c.dy;
        const uint32_t expected = !inArea(x, y)                       ? before.ColourAt(x, y)
                                  : inArea(sx, sy) && onLayer(sx, sy) ? before.ColourAt(sx, sy)
                                                                      : 0;
        // Stops at the first wrong pixel, since one bad shift could otherwise report up to 96 of
        // them.
        ASSERT_EQ(layer.ColourAt(x, y), expected)
            << "SCROLL " << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2 << " " << c.dx << " "
            << c.dy << " at " << x << "," << y;
      }
    }
  }
}

TEST(GraphicsLayer, ClearGraphicsLayerBlackensAndHidesButKeepsThePen) {
  GraphicsLayer layer = Layer(8, 8);
  layer.Line(0, 0, 7, 7);
  layer.Show();
  layer.ClearGraphicsLayer();
  EXPECT_TRUE(Drawn(layer).empty());
  EXPECT_FALSE(layer.Visible());
  EXPECT_EQ(layer.PenPosition().X, 7);
}

TEST(GraphicsLayer, RecordsOnlyWhatChanged) {
  GraphicsLayer layer = Layer(100, 50);
  EXPECT_EQ(layer.TakeChanged(), (PixelRect{0, 0, 100, 50})) << "a new layer is shown whole";
  layer.Show();
  // Showing the layer changes what is seen everywhere, so the whole layer is reported though no
  // pixel was drawn.
  EXPECT_EQ(layer.TakeChanged(), (PixelRect{0, 0, 100, 50}));
  layer.Show();
  EXPECT_TRUE(layer.TakeChanged().Empty()) << "showing a shown layer changes nothing";
  layer.Plot(10, 20);
  layer.Line(30, 5, 40, 8);
  EXPECT_EQ(layer.TakeChanged(), (PixelRect{10, 5, 41, 21}));
  EXPECT_TRUE(layer.TakeChanged().Empty());
  layer.Clear(1, 2, 3, 4);
  EXPECT_EQ(layer.TakeChanged(), (PixelRect{1, 2, 4, 5}));
  layer.Plot(200, 200);
  layer.Line(-10, -10, -20, -5);
  EXPECT_TRUE(layer.TakeChanged().Empty()) << "nothing landed on the layer";
  // A scroll reports its whole area, 5,5 to 20,10, even though most of the pixels in it are black
  // before and after.
  layer.Scroll(5, 5, 20, 10, 1, 0);
  EXPECT_EQ(layer.TakeChanged(), (PixelRect{5, 5, 21, 11}));
}

}  // namespace
}  // namespace vekta

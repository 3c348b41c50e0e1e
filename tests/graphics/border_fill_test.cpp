/*
 * Checks the fill that spreads from a start point until it meets pixels of the ink colour. Small
 * layers are painted from letter pictures or with the pen, then filled and turned back into
 * letters for comparison. The last test runs BorderFill directly on a copy of the pixels with a
 * limit on pending runs and expects the same picture as Fill.
 */
#include "graphics/border_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/graphics_layer.h"
#include "tests/graphics/layer_pictures.h"

namespace vekta {
namespace {

using testing::Picture;

// A layer from a picture: '#' white, 'r' red, '.' black.
GraphicsLayer FromPicture(const std::vector<std::string>& rows) {
  // The width comes from the first row, so a picture needs at least one row, and rows of equal
  // length.
  GraphicsLayer layer;
  layer.Resize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      layer.SetColour(static_cast<int>(x), static_cast<int>(y),
                      c == '#'   ? 0xFFFFFF
                      : c == 'r' ? 0xFF0000
                                 : 0);
    }
  }
  return layer;
}

std::string Letters(const GraphicsLayer& layer) {
  std::string out;
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) {
      const uint32_t c = layer.ColourAt(x, y);
      out += c == 0xFFFFFF ? '#' : c == 0xFF0000 ? 'r' : c == 0 ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

TEST(Fill, FillsInsideADrawnRectangleAndNotOutside) {
  GraphicsLayer layer;
  layer.Resize(12, 8);
  layer.SetInk(255, 255, 255, 1);
  layer.Line(2, 1, 9, 1);
  layer.DrawTo(9, 6);
  layer.DrawTo(2, 6);
  layer.DrawTo(2, 1);
  // Drops the changes from drawing the outline, so the rectangle taken after the fill is the
  // interior alone: x 3 to 8 and y 2 to 5, with right and bottom one past the last pixel.
  layer.TakeChanged();
  layer.Fill(5, 3);
  EXPECT_EQ(Picture(layer),
            "............\n"
            "..########..\n"
            "..########..\n"
            "..########..\n"
            "..########..\n"
            "..########..\n"
            "..########..\n"
            "............\n");
  EXPECT_EQ(layer.TakeChanged(), (PixelRect{3, 2, 9, 6}));
}

TEST(Fill, StopsAtInkOnlyAndDoesNotLeakThroughDiagonals) {
  GraphicsLayer layer = FromPicture({
      "....#.....",
      "...#.#....",
      "..#.r.#...",
      ".#..r..#..",
      "..#.r.#...",
      "...#.#....",
      "....#.....",
  });
  layer.SetInk(255, 255, 255, 1);
  layer.Fill(3, 3);
  EXPECT_EQ(Letters(layer),
            "....#.....\n"
            "...###....\n"
            "..#####...\n"
            ".#######..\n"
            "..#####...\n"
            "...###....\n"
            "....#.....\n")
      << "other colours are filled over, the 8-connected border holds";
}

TEST(Fill, NothingHappensOnTheBorderOrOffTheLayer) {
  const std::vector<std::string> rows = {"....", ".##.", "...."};
  for (const auto& [x, y] : {std::pair{1, 1}, {-1, 0}, {4, 0}, {0, 3}}) {
    GraphicsLayer layer = FromPicture(rows);
    layer.SetInk(255, 255, 255, 1);
    layer.TakeChanged();
    layer.Fill(x, y);
    EXPECT_EQ(Letters(layer), "....\n.##.\n....\n");
    EXPECT_TRUE(layer.TakeChanged().Empty());
  }
}

TEST(Fill, BlackInkErasesAShape) {
  GraphicsLayer layer = FromPicture({"......", ".#rr#.", ".#..#.", "......"});
  // The ink is also the border colour: with black ink the fill starts on red, runs over the white
  // outline and stops at the surrounding black.
  layer.SetInk(0, 0, 0, 1);
  layer.Fill(2, 1);
  EXPECT_EQ(Letters(layer), "......\n......\n......\n......\n");
}

// Teeth and nested floors in the ink colour: a region whose fill leaves many runs waiting at
// once, and pockets it must not reach.
GraphicsLayer Maze() {
  GraphicsLayer layer;
  layer.Resize(61, 41);
  layer.SetInk(255, 0, 0, 1);
  // Teeth at x 1, 5, 9 end at y 30, those at x 3, 7, 11 at y 38. From 0,0 the fill passes under
  // the tooth at x 1 into column 2, where the tooth at x 3 meets the floor at y 38 and closes the
  // way.
  for (int x = 1; x < 60; x += 2) layer.Line(x, 0, x, x % 4 == 1 ? 30 : 38);
  for (int i = 0; i < 6; ++i) layer.Line(i * 2, 40 - i * 2, 60 - i * 2, 40 - i * 2);
  return layer;
}

TEST(Fill, ABoundedQueueFillsTheSameRegion) {
  const std::string unfilled = Letters(Maze());
  GraphicsLayer expected = Maze();
  expected.Fill(0, 0);
  const std::string picture = Letters(expected);
  // Without this, a fill that did nothing on either path would pass the comparisons below.
  ASSERT_NE(picture, unfilled);
  ASSERT_NE(picture.find('.'), std::string::npos) << "some pockets stay unfilled";
  for (const size_t pending : {1, 2, 3, 7, 64}) {
    GraphicsLayer layer = Maze();
    std::vector<uint32_t> pixels(layer.Pixels(), layer.Pixels() + layer.Width() * layer.Height());
    BorderFill({pixels.data(), layer.Width(), layer.Height()}, 0, 0, 0xFFFF0000u, pending);
    for (int y = 0; y < layer.Height(); ++y) {
      for (int x = 0; x < layer.Width(); ++x) layer.SetColour(x, y, pixels[y * layer.Width() + x]);
    }
    EXPECT_EQ(Letters(layer), picture) << pending << " runs at most";
  }
}

}  // namespace
}  // namespace vekta

// The text layer rotates strips and fills blank tails lazily; a naive canvas that paints every
// pixel at once is the reference it must match after any series of operations.
#include "screen/text_layer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/support/core_fakes.h"

namespace vekta {
namespace {

// Covers a glyph-dependent pattern of pixels, so that misplaced cells show.
class PatternRasterizer final : public GlyphRasterizer {
 public:
  void Render(char32_t glyph, int, int w, int h, uint8_t* coverage) override {
    for (int i = 0; i < w * h; ++i) coverage[i] = (i * 7 + glyph) % 3 == 0 ? 255 : 0;
  }
};

// Covers a band of columns in the middle lines, as a large glyph's strokes do: long runs with and
// without coverage, and edges at glyph-dependent places, even within a group of pixels.
class StrokeRasterizer final : public GlyphRasterizer {
 public:
  void Render(char32_t glyph, int, int w, int h, uint8_t* coverage) override {
    const int left = static_cast<int>(glyph % 13), right = w - static_cast<int>(glyph % 7);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool inked = y > h / 4 && y < h - h / 4 && x >= left && x < right;
        coverage[y * w + x] = inked ? 255 : 0;
      }
    }
  }
};

// Coverage of every level, so that the blend of glyph and fill colours shows.
class ShadedRasterizer final : public GlyphRasterizer {
 public:
  void Render(char32_t glyph, int, int w, int h, uint8_t* coverage) override {
    for (int i = 0; i < w * h; ++i) coverage[i] = static_cast<uint8_t>(i * 37 + glyph * 11);
  }
};

class NaiveCanvas final : public TextCanvas {
 public:
  NaiveCanvas(int cols, int rows, int cw, int ch, GlyphRasterizer& r, const GlyphTable& g)
      : r_(r), g_(g) {
    Resize({cols, rows, cw, ch});
  }
  void Resize(const ScreenGeometry& g) override {
    cw_ = g.CellWidth;
    ch_ = g.CellHeight;
    w_ = g.Cols * cw_;
    pixels_.assign(static_cast<size_t>(w_) * g.Rows * ch_, PixelOf(0));
  }
  void PaintCell(int col, int row, uint8_t byte, CellColours c, int style) override {
    std::vector<uint8_t> cov(cw_ * ch_);
    r_.Render(g_[byte], style, cw_, ch_, cov.data());
    for (int y = 0; y < ch_; ++y)
      for (int x = 0; x < cw_; ++x)
        At(col, row, x, y) = cov[y * cw_ + x] ? PixelOf(c.Glyph) : PixelOf(c.Fill);
  }
  void FillCells(int c1, int r1, int c2, int r2, PaletteColour fill) override {
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) FillCell(c, r, fill);
  }
  void ScrollRows(int c1, int r1, int c2, int r2, int dir, PaletteColour fill) override {
    if (dir > 0) {
      for (int r = r1; r < r2; ++r) CopyRow(r + 1, r, c1, c2);
    } else {
      for (int r = r2; r > r1; --r) CopyRow(r - 1, r, c1, c2);
    }
    FillCells(c1, dir > 0 ? r2 : r1, c2, dir > 0 ? r2 : r1, fill);
  }
  void ShiftCells(int c1, int c2, int row, int dir, PaletteColour fill) override {
    if (dir < 0) {
      for (int c = c1; c < c2; ++c) CopyCell(c + 1, c, row);
    } else {
      for (int c = c2; c > c1; --c) CopyCell(c - 1, c, row);
    }
    FillCell(dir < 0 ? c2 : c1, row, fill);
  }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

 private:
  uint32_t& At(int col, int row, int x, int y) {
    return pixels_[static_cast<size_t>((row - 1) * ch_ + y) * w_ + (col - 1) * cw_ + x];
  }
  void FillCell(int col, int row, PaletteColour fill) {
    for (int y = 0; y < ch_; ++y)
      for (int x = 0; x < cw_; ++x) At(col, row, x, y) = PixelOf(fill);
  }
  void CopyCell(int from, int to, int row) {
    for (int y = 0; y < ch_; ++y)
      for (int x = 0; x < cw_; ++x) At(to, row, x, y) = At(from, row, x, y);
  }
  void CopyRow(int from, int to, int c1, int c2) {
    for (int c = c1; c <= c2; ++c)
      for (int y = 0; y < ch_; ++y)
        for (int x = 0; x < cw_; ++x) At(c, to, x, y) = At(c, from, x, y);
  }
  int cw_ = 0, ch_ = 0, w_ = 0;
  std::vector<uint32_t> pixels_;
  GlyphRasterizer& r_;
  const GlyphTable& g_;
};

TEST(TextLayer, MatchesANaiveCanvasAfterRandomOperations) {
  PatternRasterizer pattern;
  StrokeRasterizer strokes;
  struct Case {
    int cols, rows, cw, ch;
    GlyphRasterizer& raster;
  };
  for (const Case g : {Case{40, 16, 8, 16, pattern}, Case{41, 17, 5, 3, pattern},
                       Case{80, 24, 33, 2, pattern}, Case{40, 16, 8, 16, strokes},
                       Case{40, 16, 61, 24, strokes}, Case{40, 16, 64, 128, strokes}}) {
    GlyphRasterizer& raster = g.raster;
    GlyphTable glyphs;
    TextLayer layer(raster, glyphs);
    layer.Resize({g.cols, g.rows, g.cw, g.ch});
    NaiveCanvas naive(g.cols, g.rows, g.cw, g.ch, raster, glyphs);
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
    const PaletteColour colours[] = {0x000000, 0x0000FF, 0x00FF00, 0xC0C0C0, 0x123456};
    // The naive canvas is slow with the largest cells; fewer steps still cover every operation.
    const int steps = g.cw * g.ch > 4096 ? 600 : 3000;
    for (int step = 0; step < steps; ++step) {
      const PaletteColour a = colours[pick(0, 4)], b = colours[pick(0, 4)];
      int c1 = pick(1, g.cols), c2 = pick(c1, g.cols), r1 = pick(1, g.rows), r2 = pick(r1, g.rows);
      if (pick(0, 2) == 0) c1 = 1, c2 = g.cols;  // full width is the fast path
      const int dir = pick(0, 1) ? 1 : -1;
      TextCanvas* both[] = {&layer, &naive};
      const int op = pick(0, 9);
      std::vector<uint8_t> run;
      for (int c = c1; c <= c2; ++c) run.push_back(static_cast<uint8_t>(32 + (step + c) % 90));
      for (TextCanvas* canvas : both) {
        if (op < 4) {
          canvas->PaintCell(c1, r1, static_cast<uint8_t>(32 + step % 90), {a, b}, step % 4);
        } else if (op < 6) {
          canvas->PaintCells(c1, r1, run, {a, b}, step % 4);
        } else if (op == 6) {
          canvas->FillCells(c1, r1, c2, r2, a);
        } else if (op == 7) {
          canvas->ScrollRows(c1, r1, c2, r2, dir, b);
        } else {
          canvas->ShiftCells(c1, c2, r1, dir, a);
        }
      }
      // As the window does now and then: a large amount of it is drawn on two threads.
      if (step % 40 == 0) layer.DrawRows(layer.TakeDirtyRows());
      if (step % 500 == 0 || step == steps - 1) {
        ASSERT_EQ(layer.Export(), naive.Pixels())
            << "after step " << step << " at " << g.cols << "x" << g.rows;
      }
    }
  }
}

TEST(TextLayer, RecordsChangedRows) {
  testing::BlockRasterizer raster;
  GlyphTable glyphs;
  TextLayer layer(raster, glyphs);
  layer.Resize({40, 16, 8, 16});
  layer.TakeDirtyRows();
  layer.PaintCell(3, 2, 'a', {0xFFFFFF, 0}, 0);
  layer.FillCells(1, 5, 40, 6, 0);
  EXPECT_EQ(layer.TakeDirtyRows(), 0b110010u);
  EXPECT_EQ(layer.TakeDirtyRows(), 0u);
  layer.ScrollRows(1, 10, 40, 12, 1, 0);
  EXPECT_EQ(layer.TakeDirtyRows(), 0b111u << 9);
}

// A glyph's second paint in the same colours makes a ready cell, so a ready cell tells that a
// cell was drawn.
TEST(TextLayer, DrawsNothingForTextThatGoesBeforeItIsShown) {
  testing::BlockRasterizer raster;
  GlyphTable glyphs;
  TextLayer layer(raster, glyphs);
  layer.Resize({40, 16, 8, 16});
  const CellColours colours{0xFFFFFF, 0};
  layer.PaintCell(1, 16, 'x', colours, 0);
  layer.Export();
  layer.PaintCell(1, 1, 'x', colours, 0);  // scrolls away
  layer.ScrollRows(1, 1, 40, 16, 1, 0);
  layer.PaintCell(2, 2, 'x', colours, 0);  // erased
  layer.FillCells(1, 2, 5, 2, 0);
  layer.Export();
  EXPECT_FALSE(layer.HasReadyCell('x', colours, 0));
  layer.PaintCell(3, 3, 'x', colours, 0);  // stays
  layer.Export();
  EXPECT_TRUE(layer.HasReadyCell('x', colours, 0));
}

// Drawing that bypasses the cells lands in the order it was made in, before or after text.
TEST(TextLayer, KeepsTheOrderOfCellsAndDirectDrawing) {
  testing::BlockRasterizer raster;
  GlyphTable glyphs;
  constexpr uint32_t kDrawn = 0xFF123456;
  const uint32_t glyph = PixelOf(0xFFFFFF);
  struct Case {
    bool cellFirst;
    uint32_t expected;
  };
  for (const Case c : {Case{true, kDrawn}, Case{false, glyph}}) {
    TextLayer layer(raster, glyphs);
    layer.Resize({40, 16, 8, 16});
    if (c.cellFirst) layer.PaintCell(1, 1, 'a', {0xFFFFFF, 0}, 0);
    layer.MutableRowPixels(1)[0] = kDrawn;
    if (!c.cellFirst) layer.PaintCell(1, 1, 'a', {0xFFFFFF, 0}, 0);
    EXPECT_EQ(layer.PixelAt(0, 0), c.expected) << (c.cellFirst ? "cell first" : "drawing first");
  }
}

TEST(TextLayer, KeepsGlyphCacheWithinItsBudgetUnderManyColours) {
  testing::BlockRasterizer raster;
  GlyphTable glyphs;
  TextLayer layer(raster, glyphs);
  layer.Resize({160, 60, 40, 80});  // a big cell: few schemes fit
  for (uint32_t colour = 1; colour < 400; ++colour) layer.PaintCell(1, 1, 'a', {colour, 0}, 0);
  EXPECT_EQ(layer.PixelAt(5, 5) & 0xFFFFFF, PixelOf(399) & 0xFFFFFF);
}

// A colour pair of its own for every number.
CellColours PairNumber(uint32_t n) {
  return {(n * 2654435761u) & 0xFFFFFF, n & 0xFFFFFF};
}

// Paints a cell and takes its row's pixels, as the view does: a cell is drawn only then.
void PaintAndShow(TextLayer& layer, int col, int row, uint8_t byte, CellColours colours,
                  int fontStyle) {
  layer.PaintCell(col, row, byte, colours, fontStyle);
  layer.RowPixels(row);
}

// Big cells: the ready-cell budget holds a few hundred of them.
constexpr ScreenGeometry kBigCells{40, 16, 64, 128};

// Each pair painted twice makes a ready cell; far more pairs than schemes or cells fit.
constexpr uint32_t kPairs = 3000;

void Storm(TextLayer& layer, const ScreenGeometry& g) {
  for (uint32_t n = 0; n < kPairs; ++n) {
    for (int twice = 0; twice < 2; ++twice) {
      PaintAndShow(layer, 1 + static_cast<int>(n) % g.Cols, 1 + static_cast<int>(n) % g.Rows,
                   static_cast<uint8_t>('A' + n % 26), PairNumber(n), static_cast<int>(n % 4));
    }
  }
}

// Paints the same random cells of the stormed pairs into every cell of both layers.
void PaintBothAtRandom(TextLayer& stormed, TextLayer& fresh, const ScreenGeometry& g) {
  std::mt19937 random(3);
  for (int row = 1; row <= g.Rows; ++row) {
    for (int col = 1; col <= g.Cols; ++col) {
      const uint32_t n = random() % kPairs;
      const auto byte = static_cast<uint8_t>('A' + n % 26);
      for (TextLayer* layer : {&stormed, &fresh}) {
        PaintAndShow(*layer, col, row, byte, PairNumber(n), static_cast<int>(n % 4));
      }
    }
  }
}

TEST(TextLayer, PaintsAsAFreshLayerAfterAStormOfColourPairs) {
  ShadedRasterizer raster;
  GlyphTable glyphs;
  TextLayer stormed(raster, glyphs), fresh(raster, glyphs);
  stormed.Resize(kBigCells);
  fresh.Resize(kBigCells);
  Storm(stormed, kBigCells);
  EXPECT_FALSE(stormed.HasReadyCell('A', PairNumber(0), 0)) << "the cache outgrew its budget";
  EXPECT_TRUE(stormed.HasReadyCell('A' + (kPairs - 1) % 26, PairNumber(kPairs - 1), 3));
  // Cells made ready, cells evicted, slots reused: none of it may show in the picture.
  PaintBothAtRandom(stormed, fresh, kBigCells);
  EXPECT_EQ(stormed.Export(), fresh.Export());
}

// The cache's pixel block outlives a change of cell size: no cell of the old size may show, nor
// any slot lie outside the block, at the new size or on the way back.
TEST(TextLayer, PaintsAsAFreshLayerAfterItsCellSizeChanged) {
  ShadedRasterizer raster;
  GlyphTable glyphs;
  TextLayer stormed(raster, glyphs);
  stormed.Resize(kBigCells);
  Storm(stormed, kBigCells);
  for (const ScreenGeometry g : {ScreenGeometry{41, 17, 5, 3}, ScreenGeometry{40, 16, 7, 9},
                                 kBigCells, ScreenGeometry{160, 60, 1, 1}}) {
    stormed.Resize(g);
    Storm(stormed, g);
    TextLayer fresh(raster, glyphs);
    fresh.Resize(g);
    PaintBothAtRandom(stormed, fresh, g);
    EXPECT_EQ(stormed.Export(), fresh.Export()) << g.CellWidth << "x" << g.CellHeight;
  }
}

// A screenful drawn at once is gathered first and then drawn by two threads; the cache pins what
// the gathered cells read. Whether the cache is full of other pairs, the screen holds more pairs
// than the cache has schemes, or more cells to make ready than it has slots, the picture must be
// the one drawn a cell at a time.
TEST(TextLayer, DrawsAScreenfulAtOnceAsACellAtATime) {
  ShadedRasterizer raster;
  GlyphTable glyphs;
  enum class Pairs { kAtRandom, kNewEachScreen, kSameEachScreen, kOne };
  struct Case {
    const char* what;
    ScreenGeometry geometry;
    Pairs pairs;
    bool stormed;  // the cache is full of other pairs first
  };
  for (const Case c :
       {Case{"after a storm", kBigCells, Pairs::kAtRandom, true},
        Case{"more pairs than schemes", {64, 40, 16, 64}, Pairs::kNewEachScreen, false},
        Case{"more cells than slots", {40, 20, 64, 128}, Pairs::kSameEachScreen, false},
        // Each ready cell made in a batch is then copied by many cells of the same batch.
        Case{"one pair's glyphs over and over", {40, 20, 64, 128}, Pairs::kOne, false}}) {
    const ScreenGeometry& g = c.geometry;
    TextLayer atOnce(raster, glyphs), cellByCell(raster, glyphs);
    atOnce.Resize(g);
    cellByCell.Resize(g);
    if (c.stormed) Storm(atOnce, g);
    std::mt19937 random(5);
    const uint32_t cells = static_cast<uint32_t>(g.Cols * g.Rows);
    // The later screens find their glyphs painted before, and make ready cells of them.
    for (uint32_t screen = 0; screen < 3; ++screen) {
      for (int row = 1; row <= g.Rows; ++row) {
        for (int col = 1; col <= g.Cols; ++col) {
          const auto cell = static_cast<uint32_t>((row - 1) * g.Cols + col - 1);
          const uint32_t n = c.pairs == Pairs::kAtRandom        ? random() % kPairs
                             : c.pairs == Pairs::kNewEachScreen ? screen * cells + cell
                                                                : cell;
          const auto byte = static_cast<uint8_t>('A' + n % 26);
          const bool one = c.pairs == Pairs::kOne;
          const CellColours pair = PairNumber(one ? 0 : n);
          const int style = one ? 0 : static_cast<int>(n % 4);
          atOnce.PaintCell(col, row, byte, pair, style);
          PaintAndShow(cellByCell, col, row, byte, pair, style);
        }
      }
      atOnce.DrawRows(atOnce.TakeDirtyRows());
      ASSERT_EQ(atOnce.Export(), cellByCell.Export()) << c.what << ", screen " << screen;
    }
  }
}

// A pixel that the glyph covers in part lies between the cell's two colours, each channel on its
// own, coverage / 255 of the way from the fill colour, rounded to the nearest; whether the cell
// is blended straight into the picture (its first paint) or copied from a ready cell (later ones).
TEST(TextLayer, BlendsPartlyCoveredPixelsBetweenTheColoursRoundedToTheNearest) {
  class Sweep final : public GlyphRasterizer {  // every coverage once, in a 16 x 16 cell
   public:
    void Render(char32_t, int, int w, int h, uint8_t* coverage) override {
      for (int i = 0; i < w * h; ++i) coverage[i] = static_cast<uint8_t>(i);
    }
  } raster;
  GlyphTable glyphs;
  TextLayer layer(raster, glyphs);
  layer.Resize({4, 2, 16, 16});
  const auto channel = [](int fill, int glyph, int coverage) {
    return fill + ((glyph - fill) * coverage + (glyph >= fill ? 127 : -127)) / 255;
  };
  const CellColours pairs[] = {{ColourOf(255, 255, 255), ColourOf(0, 0, 0)},
                               {ColourOf(0, 0, 0), ColourOf(255, 255, 255)},
                               {ColourOf(200, 17, 90), ColourOf(13, 250, 90)}};
  for (const CellColours& pair : pairs) {
    for (int paint = 1; paint <= 3; ++paint) {
      layer.PaintCell(1, 1, 'A', pair, 0);
      for (int i = 0; i < 256; ++i) {
        const uint32_t pixel = layer.PixelAt(i % 16, i / 16);
        const uint32_t expected =
            PixelOf(ColourOf(channel(RedOf(pair.Fill), RedOf(pair.Glyph), i),
                             channel(GreenOf(pair.Fill), GreenOf(pair.Glyph), i),
                             channel(BlueOf(pair.Fill), BlueOf(pair.Glyph), i)));
        ASSERT_EQ(pixel, expected) << "coverage " << i << ", paint " << paint;
      }
    }
  }
}

TEST(TextLayer, KeepsAHotSchemesCellsThroughAStormOfNewPairs) {
  testing::BlockRasterizer raster;
  GlyphTable glyphs;
  TextLayer layer(raster, glyphs);
  layer.Resize(kBigCells);
  const CellColours hot{0xFFFFFF, 0x000000};
  PaintAndShow(layer, 1, 1, 'a', hot, 0);
  PaintAndShow(layer, 1, 1, 'a', hot, 0);
  ASSERT_TRUE(layer.HasReadyCell('a', hot, 0));
  for (uint32_t n = 1; n <= 3000; ++n) {
    PaintAndShow(layer, 2, 1, 'b', PairNumber(n), 0);
    PaintAndShow(layer, 2, 1, 'b', PairNumber(n), 0);
    if (n % 50 == 0) PaintAndShow(layer, 1, 1, 'a', hot, 0);
    ASSERT_TRUE(layer.HasReadyCell('a', hot, 0)) << "lost after " << n << " new pairs";
  }
  EXPECT_FALSE(layer.HasReadyCell('b', PairNumber(1), 0));
}

}  // namespace
}  // namespace vekta

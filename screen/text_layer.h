// The picture of the text layer: one pixel strip per text row, so that scrolling a full-width
// region rotates strips instead of copying the whole image. Each glyph is rasterised once per
// style, and each glyph/colour combination is turned into a ready cell once, so that painting a
// character is a copy of a few short pixel lines. The blank right-hand part of a strip (what an
// erase or a scroll left behind) is filled only when something needs its pixels, so a line feed
// does not pay for a row of pixels that text is about to cover.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/helper_thread.h"
#include "screen/glyph_rasterizer.h"
#include "screen/glyph_table.h"
#include "screen/text_canvas.h"
#include "screen/text_layer_cache.h"

namespace vekta {

class TextLayer final : public TextCanvas {
 public:
  TextLayer(GlyphRasterizer& rasterizer, const GlyphTable& glyphs);

  // Every cached glyph is forgotten too.
  void Resize(const ScreenGeometry& geometry) override;

  // The font, the glyph placement or the glyph table changed.
  void ForgetGlyphs();

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int Width() const { return cols_ * cellWidth_; }
  int Height() const { return rows_ * cellHeight_; }

  // Pixels (0xFFRRGGBB) of text row 1..Rows: CellHeight lines of Width pixels each.
  const uint32_t* RowPixels(int row);
  // For drawing that bypasses the cells (the start hint); marks the row as changed.
  uint32_t* MutableRowPixels(int row);

  // Rows changed since the last call, bit r-1 for row r; clears the record.
  uint64_t TakeDirtyRows();
  // Draws what these rows (bit r-1 for row r) show and is not drawn yet, sharing a large amount
  // of it with a second thread. RowPixels then finds them drawn.
  void DrawRows(uint64_t rows);

  // The whole picture, row-major, Width x Height.
  std::vector<uint32_t> Export();
  uint32_t PixelAt(int x, int y);

  void PaintCell(int col, int row, uint8_t byte, CellColours colours, int fontStyle) override;
  void PaintCells(int col, int row, std::span<const uint8_t> text, CellColours colours,
                  int fontStyle) override;
  void FillCells(int col1, int row1, int col2, int row2, PaletteColour fill) override;
  void ScrollRows(int col1, int row1, int col2, int row2, int dir, PaletteColour fill) override;
  void ShiftCells(int col1, int col2, int row, int dir, PaletteColour fill) override;

  // Whether the glyph of `byte` in these colours and style is cached as a ready cell.
  bool HasReadyCell(uint8_t byte, CellColours colours, int fontStyle) const;

 private:
  static constexpr int kStyles = 16;

  struct Strip {
    int realCols;        // columns 1..realCols hold real pixels
    uint32_t tailPixel;  // the colour of every column after them
    // Noted cells lie in columns notedFirst..notedLast, all within 1..realCols.
    int notedFirst = kNoColumn;
    int notedLast = 0;
  };
  // A cell painted but not drawn yet.
  struct Noted {
    CellColours colours;
    int fontStyle;
    uint8_t byte;
    bool set;
  };
  static constexpr int kNoColumn = 1 << 20;
  struct Masks {
    std::unique_ptr<uint8_t[]> coverage;  // 256 cells of coverage
    std::bitset<256> ready;
  };

  size_t Slot(int row) const { return slots_[row - 1] * stripPixels_; }
  Strip& StripOf(int row) { return strips_[slots_[row - 1]]; }
  void MarkDirty(int row1, int row2);
  void FillColumns(int row, int col1, int col2, uint32_t pixel);
  // Makes the pixels of columns 1..col of a row real.
  void Materialise(int row, int col);
  // Columns col1..Cols of a row become blank in `pixel`, without touching pixels.
  void BlankTail(int row, int col1, uint32_t pixel);
  // Readies columns col1..col2 of a row for cells about to be noted there; returns the first.
  Noted* NoteRun(int col1, int col2, int row);
  // Hands each noted cell of a row to `take` with its top left pixel, and forgets it.
  template <typename Take>
  void TakeNoted(int row, Take take);
  // Draws the noted cells of a row.
  void DrawNoted(int row);
  // Forgets the noted cells of columns col1..col2 of a row: something else covers them.
  void DropNoted(int row, int col1, int col2);
  // Where a cell's pixels come from: its ready cell, or its glyph's coverage through a ramp.
  struct Source {
    const uint32_t* cell;
    const uint8_t* coverage;
    const uint32_t* ramp;
  };
  int SchemeOf(CellColours colours, int fontStyle);
  Source SourceOf(const Noted& cell);
  // Paints one cell whose top left pixel is `dst`; safe beside another thread's cells.
  void DrawCell(uint32_t* dst, const Source& source) const;
  // Draws the gathered cells and blank tails, on this thread and the helper.
  void DrawGathered();
  void CopyCell(uint32_t* dst, const uint32_t* cell) const;
  const uint8_t* Coverage(uint8_t byte, int fontStyle);

  GlyphRasterizer& rasterizer_;
  const GlyphTable& glyphs_;
  int cols_ = 0, rows_ = 0, cellWidth_ = 0, cellHeight_ = 0;
  size_t stripPixels_ = 0;
  std::vector<uint32_t> pixels_;
  std::vector<size_t> slots_;  // which strip shows each row
  std::vector<Strip> strips_;
  std::vector<Noted> noted_;  // Cols per strip
  uint64_t dirty_ = 0;
  size_t cellPixels_ = 0;
  CellCache cells_;
  // Consecutive characters nearly always share their colours: the scheme of the last one.
  static constexpr uint64_t kNoScheme = ~uint64_t{0};
  uint64_t lastKey_ = kNoScheme;
  int last_ = -1;
  std::vector<Masks> masks_;
  // Below this many pixels, sharing them with the helper costs more than it saves.
  static constexpr size_t kSharedPixels = size_t{2} << 20;
  static constexpr size_t kCellsPerPiece = 8;
  struct GatheredCell {
    uint32_t* dst;
    Source source;
  };
  struct GatheredTail {
    uint32_t* first;  // its top left pixel
    int width;
    uint32_t pixel;
  };
  std::vector<GatheredCell> gathered_;
  std::vector<GatheredTail> tails_;
  HelperThread helper_;
};

}  // namespace vekta

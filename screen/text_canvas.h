// What the text screen asks of its picture, in cell coordinates (1-based, already clamped).
// Colours are palette values; the canvas turns them into pixels.
#pragma once

#include <cstdint>
#include <span>

#include "screen/palette.h"
#include "screen/screen_geometry.h"

namespace vekta {

enum FontStyleBits : int { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

class TextCanvas {
 public:
  virtual ~TextCanvas() = default;

  // A new size, clamped to the geometry's range: every cell becomes black.
  virtual void Resize(const ScreenGeometry& geometry) = 0;

  // Fills the cell with `fill` and draws the glyph of `byte` over it in `glyph`.
  virtual void PaintCell(int col, int row, uint8_t byte, CellColours colours, int fontStyle) = 0;

  // PaintCell for each byte of `text` in turn, from column `col` on; the run stays within the row.
  virtual void PaintCells(int col, int row, std::span<const uint8_t> text, CellColours colours,
                          int fontStyle) {
    for (const uint8_t byte : text) PaintCell(col++, row, byte, colours, fontStyle);
  }

  // Fills the cells col1..col2 x row1..row2 (inclusive).
  virtual void FillCells(int col1, int row1, int col2, int row2, PaletteColour fill) = 0;

  // Moves the picture of rows row1..row2 (columns col1..col2) one row up (dir +1) or down (-1)
  // and fills the row left behind.
  virtual void ScrollRows(int col1, int row1, int col2, int row2, int dir, PaletteColour fill) = 0;

  // Moves cells col1..col2 of one row one cell left (dir -1) or right (+1) and fills the cell
  // left behind.
  virtual void ShiftCells(int col1, int col2, int row, int dir, PaletteColour fill) = 0;
};

}  // namespace vekta

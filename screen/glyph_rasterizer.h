// Turns one character of the terminal font into coverage values for one cell; the toolkit
// implements it, tests use a simple stand-in.
#pragma once

#include <cstdint>

namespace vekta {

class GlyphRasterizer {
 public:
  virtual ~GlyphRasterizer() = default;

  // Writes cellWidth * cellHeight coverage bytes (0 = background, 255 = glyph), row by row, for
  // the character drawn in a cell of that size, clipped to the cell.
  virtual void Render(char32_t glyph, int fontStyle, int cellWidth, int cellHeight,
                      uint8_t* coverage) = 0;
};

}  // namespace vekta

// Draws terminal glyphs with the toolkit's font engine, and measures the cell from "#".
#pragma once

#include <QFont>

#include "screen/glyph_rasterizer.h"

namespace vekta {

struct GlyphPlacement {
  int OffsetX = 0;  // TextOffsetX
  int OffsetY = 0;  // TextOffsetY
  bool CentreX = false;
  bool CentreY = false;
};

class QtGlyphRasterizer final : public GlyphRasterizer {
 public:
  void SetFont(const QFont& font) { font_ = font; }
  const QFont& Font() const { return font_; }
  void SetPlacement(GlyphPlacement placement) { placement_ = placement; }

  // Width and height of "#" in the font, before any extra pixels are added.
  QSize HashSize() const;

  void Render(char32_t glyph, int fontStyle, int cellWidth, int cellHeight,
              uint8_t* coverage) override;

 private:
  QFont font_;
  GlyphPlacement placement_;
};

// The terminal font by name and pixel height.
QFont TerminalFont(const QString& family, int pixelHeight);

}  // namespace vekta

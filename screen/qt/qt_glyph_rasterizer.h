// Draws terminal glyphs with the toolkit's font engine, and measures the cell from "#".
#pragma once

#include <QFont>
#include <QRawFont>
#include <array>
#include <optional>
#include <vector>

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
  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }
  void SetPlacement(GlyphPlacement placement);

  // Width and height of "#" in the font, before any extra pixels are added.
  QSize HashSize() const;

  void Render(char32_t glyph, int fontStyle, int cellWidth, int cellHeight,
              uint8_t* coverage) override;

  // Through the text layout only, as Render does for what the font itself cannot draw.
  void RenderAsText(char32_t glyph, int fontStyle, int cellWidth, int cellHeight,
                    uint8_t* coverage) const;

 private:
  // The underline and strike-out lines of a style, drawn on their own.
  struct Decoration {
    int CellWidth = 0, CellHeight = 0;
    qreal Advance = 0;  // the space's: how far the lines reach
    std::vector<uint8_t> Coverage;
  };

  // The font's own image of the glyph, placed where the text layout puts it; false when the font
  // has no such glyph or the placement centres it.
  bool RenderFromFont(char32_t glyph, int fontStyle, int cellWidth, int cellHeight,
                      uint8_t* coverage);
  const QRawFont& RawFont(int fontStyle);
  const Decoration& DecorationOf(int fontStyle, int cellWidth, int cellHeight);
  QFont StyledFont(int fontStyle) const;
  void Forget();

  QFont font_;
  GlyphPlacement placement_;
  std::array<std::optional<QRawFont>, 4> rawFonts_;  // by bold and italic
  std::array<Decoration, 16> decorations_;           // by font style
};

// The terminal font by name and pixel height.
QFont TerminalFont(const QString& family, int pixelHeight);

}  // namespace vekta

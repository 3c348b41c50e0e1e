// The font dialog's preview: codes 32 to 255 in seven rows of 32 cells, drawn by the terminal's
// own text layer and glyph table, alternating yellow and aqua, with one-pixel red lines between
// the cells. Also how the dialog measures fonts.
#pragma once

#include <QImage>

#include "app/font_dialog_rules.h"
#include "screen/glyph_table.h"
#include "screen/qt/qt_glyph_rasterizer.h"

namespace vekta {

struct PreviewLook {
  QFont Font;
  GlyphPlacement Placement;
  int FontStyle = 0;  // FontStyleBits
  CellSize Cell;
};

QImage RenderFontPreview(const PreviewLook& look, const GlyphTable& glyphs);

// The terminal font of a family, set by points or by pixels.
QFont FontOf(const std::string& family, FontSize size);
CellSize HashCell(const QFont& font);

// Widths in a family at the size of the dialog's own text.
TextWidth QtTextWidth(const std::string& family);
std::vector<std::string> SystemFontFamilies();
// The dots per inch by which points become pixels on this screen.
double ScreenDpi();

}  // namespace vekta

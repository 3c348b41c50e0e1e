#include "screen/qt/qt_glyph_rasterizer.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "screen/text_canvas.h"

namespace vekta {
namespace {

// Copies the alpha of pixels first..last-1 of an image's line.
void CopyAlpha(const QImage& image, int y, int first, int last, uint8_t* out) {
  const uchar* line = image.constScanLine(y);
  if (image.depth() == 8) {  // a grey ramp or an alpha map: the value is the alpha
    std::copy(line + first, line + last, out);
    return;
  }
  const auto* pixels = reinterpret_cast<const QRgb*>(line);
  for (int x = first; x < last; ++x) *out++ = static_cast<uint8_t>(qAlpha(pixels[x]));
}

// Copies the alpha of an image whose top left pixel lands on (left, top) of the cell; what falls
// outside the cell is cut off.
void PlaceAlpha(const QImage& image, int left, int top, int cellWidth, int cellHeight,
                uint8_t* coverage) {
  std::fill(coverage, coverage + static_cast<size_t>(cellWidth) * cellHeight, 0);
  const QRect inCell =
      QRect(left, top, image.width(), image.height()) & QRect(0, 0, cellWidth, cellHeight);
  for (int y = inCell.top(); y <= inCell.bottom(); ++y) {
    CopyAlpha(image, y - top, inCell.left() - left, inCell.right() + 1 - left,
              coverage + y * cellWidth + inCell.left());
  }
}

// The font's index of a character's glyph; 0 when it has none.
quint32 GlyphIndex(const QRawFont& font, char16_t character) {
  const QChar c(character);
  quint32 index = 0;
  int found = 1;
  return font.glyphIndexesForChars(&c, 1, &index, &found) ? index : 0;
}

qreal Advance(const QRawFont& font, quint32 index) {
  QPointF advance;
  font.advancesForGlyphIndexes(&index, &advance, 1);
  return advance.x();
}

// What the text layout gives where a glyph and a line drawn over it overlap.
uint8_t Over(int below, int above) {
  return static_cast<uint8_t>(below + above - (below * above + 127) / 255);
}

}  // namespace

QFont TerminalFont(const QString& family, int pixelHeight) {
  QFont font(family);
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixelHeight);
  return font;
}

void QtGlyphRasterizer::SetFont(const QFont& font) {
  font_ = font;
  Forget();
}

void QtGlyphRasterizer::SetPlacement(GlyphPlacement placement) {
  placement_ = placement;
  Forget();
}

void QtGlyphRasterizer::Forget() {
  rawFonts_ = {};
  decorations_ = {};
}

QSize QtGlyphRasterizer::HashSize() const {
  const QFontMetrics metrics(font_);
  return {metrics.horizontalAdvance(QLatin1Char('#')), metrics.height()};
}

QFont QtGlyphRasterizer::StyledFont(int fontStyle) const {
  QFont font = font_;
  font.setBold(fontStyle & kBold);
  font.setItalic(fontStyle & kItalic);
  font.setUnderline(fontStyle & kUnderline);
  font.setStrikeOut(fontStyle & kStrikeOut);
  return font;
}

// Laying out text costs some 15 microseconds a glyph, and above 64 pixels the toolkit fills the
// glyph's outline instead of asking the font engine for its image; the font's own image of the
// glyph costs a fraction of that and gives the same pixels at ordinary sizes.
void QtGlyphRasterizer::Render(char32_t glyph, int fontStyle, int cellWidth, int cellHeight,
                               uint8_t* coverage) {
  if (!RenderFromFont(glyph, fontStyle, cellWidth, cellHeight, coverage)) {
    RenderAsText(glyph, fontStyle, cellWidth, cellHeight, coverage);
  }
}

void QtGlyphRasterizer::RenderAsText(char32_t glyph, int fontStyle, int cellWidth, int cellHeight,
                                     uint8_t* coverage) const {
  QImage cell(cellWidth, cellHeight, QImage::Format_ARGB32_Premultiplied);
  cell.fill(Qt::transparent);
  {
    QPainter painter(&cell);
    painter.setFont(StyledFont(fontStyle));
    painter.setPen(Qt::white);
    const int x = placement_.CentreX ? 0 : placement_.OffsetX;
    const int y = placement_.CentreY ? 0 : placement_.OffsetY;
    const int flags = (placement_.CentreX ? Qt::AlignHCenter : Qt::AlignLeft) |
                      (placement_.CentreY ? Qt::AlignVCenter : Qt::AlignTop);
    const QRect box(x, y, placement_.CentreX ? cellWidth : cellWidth * 4,
                    placement_.CentreY ? cellHeight : cellHeight * 4);
    painter.setClipRect(QRect(0, 0, cellWidth, cellHeight));
    painter.drawText(box, flags, QString::fromUcs4(&glyph, 1));
  }
  for (int y = 0; y < cellHeight; ++y) CopyAlpha(cell, y, 0, cellWidth, coverage + y * cellWidth);
}

bool QtGlyphRasterizer::RenderFromFont(char32_t glyph, int fontStyle, int cellWidth, int cellHeight,
                                       uint8_t* coverage) {
  if (placement_.CentreX || placement_.CentreY || glyph > 0xFFFF) return false;
  const QRawFont& font = RawFont(fontStyle);
  const quint32 index = GlyphIndex(font, static_cast<char16_t>(glyph));
  if (index == 0) return false;
  const Decoration* lines = fontStyle & (kUnderline | kStrikeOut)
                                ? &DecorationOf(fontStyle, cellWidth, cellHeight)
                                : nullptr;
  // The lines are as long as the glyph's advance: the space's serve only a glyph as wide.
  if (lines != nullptr && Advance(font, index) != lines->Advance) return false;
  const QImage image = font.alphaMapForGlyph(index, QRawFont::PixelAntialiasing);
  const QRectF box = font.boundingRect(index);
  const int left = placement_.OffsetX + static_cast<int>(std::floor(box.left()));
  const int top =
      placement_.OffsetY + qRound(font.ascent()) + static_cast<int>(std::floor(box.top()));
  PlaceAlpha(image, left, top, cellWidth, cellHeight, coverage);
  if (lines != nullptr) {
    for (size_t i = 0; i < lines->Coverage.size(); ++i) {
      coverage[i] = Over(coverage[i], lines->Coverage[i]);
    }
  }
  return true;
}

const QRawFont& QtGlyphRasterizer::RawFont(int fontStyle) {
  std::optional<QRawFont>& font = rawFonts_[fontStyle & (kBold | kItalic)];
  if (!font) font = QRawFont::fromFont(StyledFont(fontStyle & (kBold | kItalic)));
  return *font;
}

// A space carries the lines and nothing else.
const QtGlyphRasterizer::Decoration& QtGlyphRasterizer::DecorationOf(int fontStyle, int cellWidth,
                                                                     int cellHeight) {
  Decoration& lines = decorations_[fontStyle & 15];
  if (lines.CellWidth != cellWidth || lines.CellHeight != cellHeight) {
    const QRawFont& font = RawFont(fontStyle);
    lines = {cellWidth, cellHeight, Advance(font, GlyphIndex(font, u' ')),
             std::vector<uint8_t>(static_cast<size_t>(cellWidth) * cellHeight)};
    RenderAsText(U' ', fontStyle, cellWidth, cellHeight, lines.Coverage.data());
  }
  return lines;
}

}  // namespace vekta

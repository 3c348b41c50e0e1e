#include "screen/qt/qt_glyph_rasterizer.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "screen/text_canvas.h"

namespace vekta {

QFont TerminalFont(const QString& family, int pixelHeight) {
  QFont font(family);
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixelHeight);
  return font;
}

QSize QtGlyphRasterizer::HashSize() const {
  const QFontMetrics metrics(font_);
  return {metrics.horizontalAdvance(QLatin1Char('#')), metrics.height()};
}

void QtGlyphRasterizer::Render(char32_t glyph, int fontStyle, int cellWidth, int cellHeight,
                               uint8_t* coverage) {
  QImage cell(cellWidth, cellHeight, QImage::Format_ARGB32_Premultiplied);
  cell.fill(Qt::transparent);
  QFont font = font_;
  font.setBold(fontStyle & kBold);
  font.setItalic(fontStyle & kItalic);
  font.setUnderline(fontStyle & kUnderline);
  font.setStrikeOut(fontStyle & kStrikeOut);
  {
    QPainter painter(&cell);
    painter.setFont(font);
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
  for (int y = 0; y < cellHeight; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
    for (int x = 0; x < cellWidth; ++x) coverage[y * cellWidth + x] = qAlpha(line[x]);
  }
}

}  // namespace vekta

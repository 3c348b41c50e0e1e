/*
 * Paints the start hint over text row 2 through a QImage that wraps the layer's own pixels.
 */
#include "app/qt/start_hint.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace vekta {

void DrawStartHint(TextLayer& layer, const QFont& terminalFont, PaletteColour ink,
                   PaletteColour paper) {
  constexpr int kRow = 2;
  // Nothing is copied, so the painter writes into the layer. At 4 bytes a pixel, a width of 640
  // makes lines of 2560 bytes.
  QImage row(reinterpret_cast<uchar*>(layer.MutableRowPixels(kRow)), layer.Width(),
             layer.CellHeight(), layer.Width() * 4, QImage::Format_RGB32);
  QFont font = terminalFont;
  font.setItalic(true);
  const QString text = QString::fromLatin1(kStartHint);
  const QRect area(0, 0, QFontMetrics(font).horizontalAdvance(text), layer.CellHeight());
  QPainter painter(&row);
  painter.fillRect(area, QColor::fromRgb(PixelOf(paper)));
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(PixelOf(ink)));
  painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace vekta

#include "app/qt/glyph_label.h"

#include <QGlyphRun>
#include <QPainter>
#include <cmath>

namespace vekta {
namespace {

// Text the font draws one glyph per character, left to right, with nothing to shape; "&" marks a
// shortcut in a label.
bool IsPlainAscii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == u'&') return false;
  }
  return true;
}

}  // namespace

GlyphLabel::GlyphLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GlyphLabel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().brush(backgroundRole()));
  if (DrawGlyphs(painter)) return;
  painter.end();
  QLabel::paintEvent(event);
}

void GlyphLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) rawFont_ = QRawFont();
  QLabel::changeEvent(event);
}

bool GlyphLabel::DrawGlyphs(QPainter& painter) {
  const QString line = text();
  const bool oneLeftToRightLine = textFormat() == Qt::PlainText && !wordWrap() && margin() == 0 &&
                                  indent() <= 0 && layoutDirection() == Qt::LeftToRight;
  if (!oneLeftToRightLine || !isEnabled() || !IsPlainAscii(line)) return false;
  if (!rawFont_.isValid()) rawFont_ = QRawFont::fromFont(font());
  const QList<quint32> glyphs = rawFont_.glyphIndexesForString(line);
  if (glyphs.contains(0)) return false;  // the font lacks one: another font would draw it
  const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  positions.reserve(advances.size());
  qreal width = 0;
  for (const QPointF& advance : advances) {
    positions.append(QPointF(width, 0));
    width += advance.x();
  }
  // As the label's text layout aligns its one line.
  const QRect box = contentsRect();
  const qreal height = rawFont_.ascent() + rawFont_.descent();
  const Qt::Alignment align = alignment();
  qreal x = box.x(), y = box.y();
  if (align & Qt::AlignRight) x += box.width() - width;
  if (align & Qt::AlignHCenter) x += (box.width() - width) / 2;
  if (align & Qt::AlignBottom) y += box.height() - height;
  if (align & Qt::AlignVCenter) y += (box.height() - height) / 2;
  // The layout keeps the line's origin in 64ths of a pixel, cut towards zero, and adds whole
  // advances to it; a glyph placed otherwise may fall on another sub-pixel image of itself.
  const auto inFixedPoint = [](qreal v) { return std::trunc(v * 64) / 64; };
  QGlyphRun run;
  run.setRawFont(rawFont_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawGlyphRun(QPointF(inFixedPoint(x), inFixedPoint(y) + rawFont_.ascent()), run);
  return true;
}

}  // namespace vekta

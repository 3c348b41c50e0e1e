/*
 * Shows the text layer with the graphics layer over it. RepaintChanged collects what changed in
 * both layers into a region and passes it to update(), which only schedules the work; paintEvent
 * then draws the rows the exposed area touches. It reports its start and end times to the pacer,
 * which RepaintChangedWhenDue asks before repainting.
 */
#include "app/qt/terminal_panel.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

#include "base/clock.h"

namespace vekta {

// The image borrows the layer's pixels, so it must not outlive them; GraphicsImage does the same.
QImage RowImage(TextLayer& text, int row) {
  return QImage(reinterpret_cast<const uchar*>(text.RowPixels(row)), text.Width(),
                text.CellHeight(), text.Width() * 4, QImage::Format_RGB32);
}

QImage GraphicsImage(const GraphicsLayer& graphics) {
  return QImage(reinterpret_cast<const uchar*>(graphics.Pixels()), graphics.Width(),
                graphics.Height(), graphics.Width() * 4, QImage::Format_ARGB32_Premultiplied);
}

TerminalPanel::TerminalPanel(TextLayer& text, GraphicsLayer& graphics, QWidget* parent)
    : QWidget(parent), text_(text), graphics_(graphics), cursorBlock_(new QWidget(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  cursorBlock_->setObjectName(QStringLiteral("cursorBlock"));
  cursorBlock_->setAutoFillBackground(true);
  SetCursorBlockColour(QColor(0xFF, 0, 0));
}

void TerminalPanel::SetCursorBlockColour(QColor colour) {
  QPalette palette = cursorBlock_->palette();
  palette.setColor(QPalette::Window, colour);
  cursorBlock_->setPalette(palette);
}

void TerminalPanel::RepaintChanged() {
  const uint64_t rows = text_.TakeDirtyRows();
  QRegion region;
  const PixelRect drawn = graphics_.TakeChanged();
  if (!drawn.Empty()) {
    region += QRect(drawn.Left, drawn.Top, drawn.Right - drawn.Left, drawn.Bottom - drawn.Top);
  }
  for (int r = 1; r <= text_.Rows(); ++r) {
    // Bit r - 1 stands for row r: a mask of 5 marks rows 1 and 3. The mask has room for 64 rows.
    if (rows >> (r - 1) & 1) {
      region += QRect(0, (r - 1) * text_.CellHeight(), text_.Width(), text_.CellHeight());
    }
  }
  if (!region.isEmpty()) update(region);
}

void TerminalPanel::RepaintChangedWhenDue() {
  if (pacer_.Due(SteadyClockMs())) RepaintChanged();
}

void TerminalPanel::paintEvent(QPaintEvent* event) {
  const int64_t start = SteadyClockMs();
  QPainter painter(this);
  const QRect exposed = event->rect();
  // Pixels to rows counted from 1: with cells 16 high, an exposed area from 20 to 47 gives rows 2
  // to 3.
  const int first = std::max(exposed.top() / text_.CellHeight() + 1, 1);
  const int last = std::min(exposed.bottom() / text_.CellHeight() + 1, text_.Rows());
  uint64_t rows = 0;
  for (int r = first; r <= last; ++r) rows |= uint64_t{1} << (r - 1);
  // DrawRows must run before the loop below reads the rows' pixels.
  text_.DrawRows(rows);
  for (int r = first; r <= last; ++r) {
    painter.drawImage(0, (r - 1) * text_.CellHeight(), RowImage(text_, r));
  }
  if (graphics_.Visible()) painter.drawImage(exposed.topLeft(), GraphicsImage(graphics_), exposed);
  pacer_.Painted(start, SteadyClockMs());
}

}  // namespace vekta

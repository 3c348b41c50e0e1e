// The terminal area. Shows the text layer's row strips with the graphics layer over them
// (black see-through) and hosts the cursor block; repaints only what changed.
#pragma once

#include <QWidget>

#include "app/paint_pacer.h"
#include "graphics/graphics_layer.h"
#include "screen/text_layer.h"

namespace vekta {

class TerminalPanel final : public QWidget {
  Q_OBJECT

 public:
  TerminalPanel(TextLayer& text, GraphicsLayer& graphics, QWidget* parent);

  // Takes the changes both layers recorded and schedules their repaint.
  void RepaintChanged();
  // The same, once the pacing of paints allows it; until then the changes keep.
  void RepaintChangedWhenDue();

  QWidget* CursorBlock() const { return cursorBlock_; }
  void SetCursorBlockColour(QColor colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TextLayer& text_;
  GraphicsLayer& graphics_;
  QWidget* cursorBlock_;
  PaintPacer pacer_;
};

// The picture of one text row, sharing the layer's pixels (valid until the layer changes).
QImage RowImage(TextLayer& text, int row);
// The graphics layer as an image with black see-through, sharing its pixels.
QImage GraphicsImage(const GraphicsLayer& graphics);

}  // namespace vekta

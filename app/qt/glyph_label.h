// A one-line plain-text label for texts that change several times a second, such as the status
// line's elapsed times. Printable ASCII is drawn straight from the font's glyphs, placed where the
// label itself would put them, which costs a fraction of laying the text out; the label draws
// anything else. It fills its own background, in its palette's background colour, with the
// painter that draws the text: the toolkit would begin a painter of its own for that.
#pragma once

#include <QLabel>
#include <QRawFont>

class QPainter;

namespace vekta {

class GlyphLabel : public QLabel {
 public:
  explicit GlyphLabel(const QString& text = QString(), QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // False, having drawn nothing, when the text is not for the glyphs alone.
  bool DrawGlyphs(QPainter& painter);

  QRawFont rawFont_;  // of font(), made when first drawn
};

}  // namespace vekta

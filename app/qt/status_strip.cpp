#include "app/qt/status_strip.h"

#include <QFontMetrics>

#include "app/qt/glyph_label.h"

namespace vekta {
namespace {

QColor ColourOf(uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

}  // namespace

QFont StatusStrip::Font() {
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(11);
  return font;
}

int StatusStrip::TextHeight() {
  return QFontMetrics(Font()).height();
}

QRect RectOf(const LayoutRect& r) {
  return QRect(r.Left, r.Top, r.Width, r.Height);
}

void SetBackground(QWidget* widget, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

StatusStrip::StatusStrip(QWidget* window, const WindowLayout& layout) : bar_(new QLabel(window)) {
  bar_->setObjectName(QStringLiteral("statusBar"));
  bar_->setGeometry(RectOf(layout.StatusBar));
  SetBackground(bar_, ColourOf(kStatusSilver));
  for (StatusLabel label : kAllStatusLabels) {
    const StatusLabelDesign& design = DesignOf(label);
    // Drawn from the font's glyphs: the elapsed times change ten times a second, even when
    // nothing else happens.
    auto* widget = new GlyphLabel(QString::fromUtf8(design.Caption), window);
    widget->setTextFormat(Qt::PlainText);  // "<" is a return symbol's part, not markup
    widget->setFont(Font());
    // A label of fixed size takes a new text without asking the window to lay itself out
    // again, which the elapsed times would otherwise do ten times a second.
    const QRect rect = RectOf(layout.Labels[IndexOf(label)]);
    widget->setFixedSize(rect.size());
    widget->move(rect.topLeft());
    widget->setAlignment((design.Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    if (design.Hint != nullptr) widget->setToolTip(QString::fromUtf8(design.Hint));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    SetBackground(widget, ColourOf(design.Colour));
    widget->raise();
    labels_[IndexOf(label)] = widget;
  }
}

void StatusStrip::SetText(StatusLabel label, const std::string& text) {
  Label(label)->setText(QString::fromStdString(text));
}

void StatusStrip::SetColour(StatusLabel label, uint32_t rgb) {
  SetBackground(Label(label), ColourOf(rgb));
}

void StatusStrip::SetShown(StatusLabel label, bool shown) {
  Label(label)->setVisible(shown);
}

}  // namespace vekta

// The status bar and its labels: the status line as the window shows it, built from the labels'
// design. A hidden label is simply not drawn, so the blank bar shows through; no label moves.
#pragma once

#include <QFont>
#include <QLabel>
#include <array>
#include <cstdint>
#include <string>

#include "app/window_layout.h"

namespace vekta {

class StatusStrip {
 public:
  // "Monospace", 11 pixels high.
  static QFont Font();
  // The height of "#" in that font: the height of every label.
  static int TextHeight();

  // Creates the bar and the labels on the window, where the layout puts them.
  StatusStrip(QWidget* window, const WindowLayout& layout);

  QLabel* Bar() const { return bar_; }
  QLabel* Label(StatusLabel label) const { return labels_[IndexOf(label)]; }

  void SetText(StatusLabel label, const std::string& text);
  void SetColour(StatusLabel label, uint32_t rgb);
  void SetShown(StatusLabel label, bool shown);

 private:
  QLabel* bar_;
  std::array<QLabel*, kStatusLabels> labels_{};
};

// Shared by the window's layout: a widget's background in one colour, a layout rectangle.
void SetBackground(QWidget* widget, QColor colour);
QRect RectOf(const LayoutRect& rect);

}  // namespace vekta

// Where everything of the main window sits, from the terminal geometry and the height of the
// status font: the blank bar and the status labels on top, the frame below them with the
// terminal area four pixels inside it. The window is exactly as large as the frame reaches.
#pragma once

#include <array>

#include "app/status_labels.h"

namespace vekta {

struct LayoutRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const LayoutRect&) const = default;
};

struct WindowLayout {
  static constexpr int kBarWidth = 648;
  static constexpr int kFrame = 4;

  LayoutRect StatusBar;
  std::array<LayoutRect, kStatusLabels> Labels;  // by IndexOf(StatusLabel)
  LayoutRect Frame;
  LayoutRect TerminalArea;    // in window coordinates
  int Width = 0, Height = 0;  // the window's fixed size
};

// statusTextHeight: the height of "#" in the status font.
WindowLayout LayOutWindow(int cols, int rows, int cellWidth, int cellHeight, int statusTextHeight);

}  // namespace vekta

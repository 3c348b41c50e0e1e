// The records between the geometry change and the font and screen size dialogs, and the room
// the monitor leaves for the text area, from which their limits come.
#pragma once

#include <string>

#include "app/app_settings.h"
#include "screen/screen_geometry.h"

namespace vekta {

// The window as it stands on its monitor, in pixels.
struct WindowOnMonitor {
  int WorkAreaWidth = 0, WorkAreaHeight = 0;  // of the monitor that shows the window
  int SideDecoration = 0, TopDecoration = 0;  // the frame the window manager adds
  int WindowWidth = 0, WindowHeight = 0;      // inside the decoration
  int TextWidth = 0, TextHeight = 0;          // the text area's
};

struct TextRoom {
  int MaxTextWidth = 0, MaxTextHeight = 0;
  int MaxCellWidth = 0, MaxCellHeight = 0;  // that let the current columns and rows fit
};

// The bottom decoration is taken to be as thick as the sides. A window that already overflows
// its monitor gets negative room, which no dialog accepts.
TextRoom MeasureTextRoom(const WindowOnMonitor& window, int cols, int rows);

struct FontChoice {
  std::string FontName;
  int Height = 0;  // as the font reports it; the lower of height and size is the unused one
  int Size = 0;
  int ExtraWidth = 0, ExtraHeight = 0;
  int TextOffsetX = 0, TextOffsetY = 0;
  bool CentreGlyphX = false, CentreGlyphY = false;
  bool SlashedZero = false;
  int MaxCellWidth = 0, MaxCellHeight = 0;  // handed to the dialog only
};

struct SizeChoice {
  int DefaultRows = 24, DefaultCols = 80;
  int MinRows = ScreenGeometry::kMinRows, MinCols = ScreenGeometry::kMinCols;
  int MaxRows = ScreenGeometry::kMaxRows, MaxCols = ScreenGeometry::kMaxCols;
  int CellWidth = 0, CellHeight = 0;
  int MaxTextWidth = 0, MaxTextHeight = 0;
  int Cols = 0, Rows = 0;  // come back changed when the dialog is confirmed
};

FontChoice FontChoiceOf(const AppSettings& settings, const TextRoom& room);
SizeChoice SizeChoiceOf(const ScreenGeometry& geometry, const TextRoom& room);

// What a confirmed dialog changes in the settings: the font dialog the font, the cell
// adjustments and the glyph placement; the size dialog the columns and rows.
void TakeChoice(const FontChoice& choice, AppSettings& settings);
void TakeChoice(const SizeChoice& choice, AppSettings& settings);

}  // namespace vekta

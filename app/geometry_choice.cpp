/*
 * Carries geometry between the settings, the window's measurements and the two dialogs.
 * MeasureTextRoom comes first, since both choice records take their limits from it; after a
 * confirmed dialog, TakeChoice copies the user's part back into the settings.
 */
#include "app/geometry_choice.h"

namespace vekta {

TextRoom MeasureTextRoom(const WindowOnMonitor& w, int cols, int rows) {
  // What surrounds the text area keeps its size whatever the cells do. With sides of 4, a window
  // 820 wide and text 800 wide, 28 pixels are lost; a work area of 1920 leaves 1892, or 23 a cell
  // at 80 columns.
  const int across = 2 * w.SideDecoration + (w.WindowWidth - w.TextWidth);
  const int down = w.SideDecoration + w.TopDecoration + (w.WindowHeight - w.TextHeight);
  TextRoom room;
  room.MaxTextWidth = w.WorkAreaWidth - across;
  room.MaxTextHeight = w.WorkAreaHeight - down;
  // Division rounds toward zero; cols and rows must not be 0.
  room.MaxCellWidth = room.MaxTextWidth / cols;
  room.MaxCellHeight = room.MaxTextHeight / rows;
  return room;
}

FontChoice FontChoiceOf(const AppSettings& s, const TextRoom& room) {
  // Filled by position in the field order of FontChoice; swapped neighbours of the same type would
  // still compile.
  return {s.FontName,     s.FontHeight,  s.FontPoints,      s.ExtraWidth,
          s.ExtraHeight,  s.TextOffsetX, s.TextOffsetY,     s.CentreGlyphX,
          s.CentreGlyphY, s.SlashedZero, room.MaxCellWidth, room.MaxCellHeight};
}

SizeChoice SizeChoiceOf(const ScreenGeometry& g, const TextRoom& room) {
  // The default, minimum and maximum counts keep their initial values.
  SizeChoice choice;
  choice.CellWidth = g.CellWidth;
  choice.CellHeight = g.CellHeight;
  choice.MaxTextWidth = room.MaxTextWidth;
  choice.MaxTextHeight = room.MaxTextHeight;
  choice.Cols = g.Cols;
  choice.Rows = g.Rows;
  return choice;
}

void TakeChoice(const FontChoice& c, AppSettings& s) {
  s.FontName = c.FontName;
  s.FontHeight = c.Height;
  s.FontPoints = c.Size;
  s.ExtraWidth = c.ExtraWidth;
  s.ExtraHeight = c.ExtraHeight;
  s.TextOffsetX = c.TextOffsetX;
  s.TextOffsetY = c.TextOffsetY;
  s.CentreGlyphX = c.CentreGlyphX;
  s.CentreGlyphY = c.CentreGlyphY;
  s.SlashedZero = c.SlashedZero;
}

void TakeChoice(const SizeChoice& c, AppSettings& s) {
  s.Cols = c.Cols;
  s.Rows = c.Rows;
}

}  // namespace vekta

// The terminal's character display: geometry, cursor with its pending-wrap column, scroll region,
// attributes, the printable-character mirror, character output and the editing primitives.
// The picture itself is the only record of colours; nothing is repainted from stored data.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "screen/palette.h"
#include "screen/text_canvas.h"
#include "screen/text_log.h"

namespace vekta {

using ScreenCell = uint8_t;

class TextScreen {
 public:
  static constexpr int kMinCols = 40, kMaxCols = 160, kMinRows = 16, kMaxRows = 60;

  explicit TextScreen(TextCanvas& canvas);

  // Geometry (changed only by a geometry change, which also resizes the canvas).
  int Cols = 80;
  int Rows = 24;
  int CellWidth = 8;
  int CellHeight = 16;

  // Cursor: CursorCol may be Cols + 1, the pending-wrap state left after writing the last column.
  int CursorCol = 1;
  int CursorRow = 1;
  bool CursorMoved = false;
  int ScrollTop = 1;
  int ScrollBottom = 24;
  bool InsertMode = false;

  // Attributes.
  int CurFg = 7;
  int CurBg = 0;
  int DefaultFg = 7;
  int DefaultBg = 0;
  int FontStyle = 0;  // FontStyleBits
  bool DimFlag = false;
  bool ReverseFlag = false;
  bool CursorVisible = true;
  PaletteTable Palette = DefaultPalette;
  int DimMode = kDimEnabled;

  uint8_t LastChar = 0;
  bool PrintSuppressed = false;  // while set, cells are stored but not painted

  // The printable character of every cell ("?" for other bytes), rows and columns from 0.
  std::array<std::array<ScreenCell, kMaxCols>, kMaxRows> CharMirror;

  // A BEL byte asks for the bell.
  std::function<void()> RingBell = [] {};
  // A message box; only bad direction arguments of the editing primitives use it.
  std::function<void(const std::string&)> ShowMessage;

  void DrawCell(int col, int row, uint8_t ch);
  void GotoCursor(int col, int row);  // -1 keeps a coordinate; others are clamped
  void ClearArea(int col1, int row1, int col2, int row2);
  void ScrollArea(int col1, int row1, int col2, int row2, int dir);
  void ShiftLine(int col1, int col2, int row, int dir);
  void LineFeed();
  void PutChar(uint8_t ch);
  void PutString(std::string_view text);

  // Loggable output (HT, LF, CR and printable ASCII) goes to the log until logging stops, which
  // a failed write does by itself.
  void StartLogging(TextLog& log) { log_ = &log; }
  void StopLogging() { log_ = nullptr; }
  bool Logging() const { return log_ != nullptr; }

  // The character stored in a cell (both from 1).
  ScreenCell MirrorAt(int col, int row) const { return CharMirror[row - 1][col - 1]; }
  // One mirror row as text, trailing blanks removed.
  std::string MirrorRowText(int row) const;

 private:
  struct Rect {
    int col1, row1, col2, row2;
  };
  Rect Normalised(int col1, int row1, int col2, int row2) const;
  void ControlChar(uint8_t ch, bool& loggable);
  void WriteLog(uint8_t ch);

  TextCanvas& canvas_;
  TextLog* log_ = nullptr;
};

}  // namespace vekta

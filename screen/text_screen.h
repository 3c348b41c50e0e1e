// The terminal's character display: geometry, cursor with its pending-wrap column, scroll region,
// attributes, the printable-character mirror, character output and the editing primitives.
// The picture itself is the only record of colours; nothing is repainted from stored data.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "screen/palette.h"
#include "screen/pen.h"
#include "screen/screen_geometry.h"
#include "screen/text_canvas.h"
#include "screen/text_log.h"

namespace vekta {

using ScreenCell = uint8_t;

// The cursor position with the pen, as ESC 7 keeps them.
struct CursorRecord {
  int Col = 1, Row = 1;
  Pen Attributes;
};

class TextScreen {
 public:
  explicit TextScreen(TextCanvas& canvas);

  // The only way to change the size: clamps it, resizes the picture, clears it, resets the
  // scroll region and homes the cursor.
  void SetGeometry(const ScreenGeometry& geometry);
  const ScreenGeometry& Geometry() const { return geometry_; }
  int Cols() const { return geometry_.Cols; }
  int Rows() const { return geometry_.Rows; }
  int CellWidth() const { return geometry_.CellWidth; }
  int CellHeight() const { return geometry_.CellHeight; }

  // The row is 1..Rows. The column is 1..Cols, or past Cols after writing the last column (the
  // pending-wrap state, where the next printable character wraps): Cols + 1, or the next tab
  // stop when a tab passes the end of a row whose width is not a multiple of 8.
  int CursorCol() const { return cursorCol_; }
  int CursorRow() const { return cursorRow_; }
  void GotoCursor(int col, int row);  // -1 keeps a coordinate; others are clamped
  // Set by every cursor movement until the cursor block has been shown there.
  bool CursorMoved() const { return cursorMoved_; }
  void MarkCursorSeen() { cursorMoved_ = false; }
  CursorRecord SaveCursor() const { return {cursorCol_, cursorRow_, pen_}; }
  // Clamped like GotoCursor, so a saved pending-wrap column comes back as the last column.
  void RestoreCursor(const CursorRecord& saved);

  // Rows inclusive; always 1 <= ScrollTop < ScrollBottom <= Rows.
  int ScrollTop() const { return scrollTop_; }
  int ScrollBottom() const { return scrollBottom_; }
  // Rows beyond the screen are read as its edges; a region that would not hold two rows is
  // refused (false) and the region stays.
  bool SetScrollRegion(int top, int bottom);
  void ResetScrollRegion();

  const Pen& CurrentPen() const { return pen_; }
  // Copied with its padding, as two whole words: a copy of the fields alone reads a word that
  // straddles two of the writes that just made the pen, and waits for both to land.
  void SetPen(const Pen& pen) { std::memcpy(&pen_, &pen, sizeof pen_); }
  // What attribute resets return to.
  Pen DefaultPen() const { return {DefaultFg, DefaultBg}; }

  // Shared settings, any value of which is valid.
  bool InsertMode = false;
  int DefaultFg = 7;
  int DefaultBg = 0;
  bool CursorVisible = true;
  PaletteTable Palette = DefaultPalette;
  bool SwapBlackWhite = false;  // Palette[0] and [15] hold the complements of the user's colours
  int DimMode = kDimEnabled;
  uint8_t LastChar = 0;
  bool PrintSuppressed = false;  // while set, cells are stored but not painted

  // A BEL byte asks for the bell.
  std::function<void()> RingBell = [] {};
  // A message box; only bad direction arguments of the editing primitives use it.
  std::function<void(const std::string&)> ShowMessage;

  void DrawCell(int col, int row, uint8_t ch);
  void ClearArea(int col1, int row1, int col2, int row2);
  void ScrollArea(int col1, int row1, int col2, int row2, int dir);
  void ShiftLine(int col1, int col2, int row, int dir);
  void LineFeed();
  void PutChar(uint8_t ch);
  // A run of characters from 0x20 up, shown as PutChar would show them one at a time.
  void PutText(std::span<const uint8_t> text);
  void PutString(std::string_view text);

  // Loggable output (HT, LF, CR and printable ASCII) goes to the log until logging stops, which
  // a failed write does by itself.
  void StartLogging(TextLog& log) { log_ = &log; }
  void StopLogging() { log_ = nullptr; }
  bool Logging() const { return log_ != nullptr; }

  // The printable character stored in a cell ("?" for other bytes), both from 1.
  ScreenCell MirrorAt(int col, int row) const { return charMirror_[row - 1][col - 1]; }
  // One mirror row as text, trailing blanks removed.
  std::string MirrorRowText(int row) const;

 private:
  struct Rect {
    int col1, row1, col2, row2;
  };
  Rect Normalised(int col1, int row1, int col2, int row2) const;
  CellColours PenColours() const;
  void DrawCell(int col, int row, uint8_t ch, CellColours colours);
  // Cells col, col + 1, ... of one row, all on the screen.
  void DrawCells(int col, int row, std::span<const uint8_t> text, CellColours colours);
  void LogText(std::span<const uint8_t> text);
  void ControlChar(uint8_t ch, bool& loggable);
  void WriteLog(uint8_t ch);

  TextCanvas& canvas_;
  TextLog* log_ = nullptr;
  ScreenGeometry geometry_;
  int cursorCol_ = 1;
  int cursorRow_ = 1;
  bool cursorMoved_ = false;
  int scrollTop_ = 1;
  int scrollBottom_ = 24;
  Pen pen_;
  std::array<std::array<ScreenCell, ScreenGeometry::kMaxCols>, ScreenGeometry::kMaxRows>
      charMirror_;
};

}  // namespace vekta

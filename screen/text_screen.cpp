#include "screen/text_screen.h"

#include <algorithm>
#include <utility>

namespace vekta {
namespace {

constexpr uint8_t kBel = 7, kBs = 8, kHt = 9, kLf = 10, kVt = 11, kFf = 12, kCr = 13;

int Clamp(int v, int lo, int hi) {
  return std::min(std::max(v, lo), hi);
}

}  // namespace

TextScreen::TextScreen(TextCanvas& canvas) : canvas_(canvas) {
  for (auto& row : CharMirror) row.fill(' ');
}

void TextScreen::DrawCell(int col, int row, uint8_t ch) {
  const bool onScreen = col >= 1 && col <= Cols && row >= 1 && row <= Rows;
  if (!onScreen) return;
  if (!PrintSuppressed) {
    canvas_.PaintCell(col, row, ch, ColoursOf(Palette, DimMode, CurFg, CurBg, DimFlag, ReverseFlag),
                      FontStyle);
  }
  CharMirror[row - 1][col - 1] = ch >= 0x20 && ch <= 0x7E ? ch : '?';
}

void TextScreen::GotoCursor(int col, int row) {
  if (col != -1) CursorCol = Clamp(col, 1, Cols);
  if (row != -1) CursorRow = Clamp(row, 1, Rows);
  CursorMoved = true;
}

TextScreen::Rect TextScreen::Normalised(int col1, int row1, int col2, int row2) const {
  if (col1 > col2) std::swap(col1, col2);
  if (row1 > row2) std::swap(row1, row2);
  return {Clamp(col1, 1, Cols), Clamp(row1, 1, Rows), Clamp(col2, 1, Cols), Clamp(row2, 1, Rows)};
}

void TextScreen::ClearArea(int col1, int row1, int col2, int row2) {
  const Rect r = Normalised(col1, row1, col2, row2);
  // The plain background index: no bright bit, no reverse.
  canvas_.FillCells(r.col1, r.row1, r.col2, r.row2, Palette[CurBg & 15]);
  for (int row = r.row1; row <= r.row2; ++row) {
    std::fill(&CharMirror[row - 1][r.col1 - 1], &CharMirror[row - 1][r.col2], ' ');
  }
}

void TextScreen::ScrollArea(int col1, int row1, int col2, int row2, int dir) {
  if (dir != 1 && dir != -1) {
    if (ShowMessage) ShowMessage("\r      invalid area scroll value (+1,-1 required)      \r");
    return;
  }
  const Rect r = Normalised(col1, row1, col2, row2);
  canvas_.ScrollRows(r.col1, r.row1, r.col2, r.row2, dir, Palette[CurBg & 15]);
  auto moveRow = [&](int from, int to) {
    std::copy(&CharMirror[from - 1][r.col1 - 1], &CharMirror[from - 1][r.col2],
              &CharMirror[to - 1][r.col1 - 1]);
  };
  if (dir > 0) {
    for (int row = r.row1; row < r.row2; ++row) moveRow(row + 1, row);
  } else {
    for (int row = r.row2; row > r.row1; --row) moveRow(row - 1, row);
  }
  const int vacated = dir > 0 ? r.row2 : r.row1;
  std::fill(&CharMirror[vacated - 1][r.col1 - 1], &CharMirror[vacated - 1][r.col2], ' ');
}

void TextScreen::ShiftLine(int col1, int col2, int row, int dir) {
  if (dir != 1 && dir != -1) {
    if (ShowMessage) ShowMessage("\r      invalid line scroll value (+1,-1 required)      \r");
    return;
  }
  if (col1 > col2) std::swap(col1, col2);
  col1 = Clamp(col1, 1, Cols);
  col2 = Clamp(col2, 1, Cols);
  row = Clamp(row, 1, Rows);
  canvas_.ShiftCells(col1, col2, row, dir, Palette[CurBg & 15]);
  auto& line = CharMirror[row - 1];
  if (dir < 0) {
    std::copy(&line[col1], &line[col2], &line[col1 - 1]);
    line[col2 - 1] = ' ';
  } else {
    std::copy_backward(&line[col1 - 1], &line[col2 - 1], &line[col2]);
    line[col1 - 1] = ' ';
  }
}

void TextScreen::LineFeed() {
  CursorRow += 1;
  if (CursorRow == ScrollBottom + 1) {
    ScrollArea(1, ScrollTop, Cols, ScrollBottom, +1);
    CursorRow = ScrollBottom;
  }
  // Below the scroll region the cursor stops at the last row without scrolling.
  if (CursorRow > Rows) CursorRow = Rows;
}

void TextScreen::PutChar(uint8_t ch) {
  LastChar = ch;
  const int oldCol = CursorCol;
  const int oldRow = CursorRow;
  bool loggable = false;
  if (ch < 0x20) {
    ControlChar(ch, loggable);
  } else {
    if (CursorCol > Cols) {  // auto-wrap is always on
      CursorCol = 1;
      LineFeed();
    }
    if (InsertMode && CursorCol < Cols) ShiftLine(CursorCol, Cols, CursorRow, +1);
    DrawCell(CursorCol, CursorRow, ch);
    CursorCol += 1;
    loggable = ch <= 0x7E;
  }
  if (CursorCol != oldCol || CursorRow != oldRow) CursorMoved = true;
  if (loggable && log_ != nullptr) WriteLog(ch);
}

void TextScreen::ControlChar(uint8_t ch, bool& loggable) {
  switch (ch) {
    case kBel:
      RingBell();
      break;
    case kBs:
      if (CursorCol != 1) CursorCol -= 1;
      break;
    case kHt:
      if (CursorCol > Cols) {
        CursorCol = 1;
        LineFeed();
      }
      // Fixed stops at 9, 17, 25...; the skipped cells are written as spaces.
      do {
        DrawCell(CursorCol, CursorRow, ' ');
        CursorCol += 1;
      } while ((CursorCol - 1) % 8 != 0);
      loggable = true;
      break;
    case kLf:
      LineFeed();
      loggable = true;
      break;
    case kVt:
    case kFf:
      LineFeed();
      break;
    case kCr:
      CursorCol = 1;
      loggable = true;
      break;
    default:
      break;
  }
}

void TextScreen::WriteLog(uint8_t ch) {
  if (log_->Write(ch) && (ch != kCr || log_->Flush())) return;
  log_->Close();
  log_ = nullptr;
}

void TextScreen::PutString(std::string_view text) {
  for (char c : text) PutChar(static_cast<uint8_t>(c));
}

std::string TextScreen::MirrorRowText(int row) const {
  const auto& line = CharMirror[row - 1];
  std::string text(line.begin(), line.begin() + Cols);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace vekta

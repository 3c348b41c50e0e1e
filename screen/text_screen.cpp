/*
 * Turns received characters and editing requests into changes of the canvas and of charMirror_,
 * which keeps the printable text of the same cells. PutChar hands bytes from 0x20 up to PutText
 * and the rest to ControlChar; both go down a row through LineFeed, which scrolls the region by
 * ScrollArea. Columns and rows count from 1, the mirror's indices from 0. PrintSuppressed holds
 * back only the painting in DrawCells: clearing, scrolling and shifting still reach the canvas.
 */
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
  for (auto& row : charMirror_) row.fill(' ');
}

void TextScreen::SetGeometry(const ScreenGeometry& geometry) {
  // The new size is stored first, because the region, the clearing and the cursor take their
  // limits from Cols() and Rows(). The canvas is resized before ClearArea fills it.
  geometry_ = Clamped(geometry);
  canvas_.Resize(geometry_);
  ResetScrollRegion();
  ClearArea(1, 1, Cols(), Rows());
  GotoCursor(1, 1);
}

void TextScreen::DrawCell(int col, int row, uint8_t ch) {
  DrawCell(col, row, ch, PenColours());
}

CellColours TextScreen::PenColours() const {
  return ColoursOf(Palette, DimMode, pen_.Fg, pen_.Bg, pen_.Dim, pen_.Reverse);
}

void TextScreen::DrawCell(int col, int row, uint8_t ch, CellColours colours) {
  // A tab may run past the last column: at 132 columns, one from column 130 writes cells 130 to
  // 136, and 133 to 136 are dropped here.
  const bool onScreen = col >= 1 && col <= Cols() && row >= 1 && row <= Rows();
  if (onScreen) DrawCells(col, row, std::span(&ch, 1), colours);
}

// Colour storms bring one character at a time, which the canvas paints without a run's loop.
void TextScreen::DrawCells(int col, int row, std::span<const uint8_t> text, CellColours colours) {
  if (!PrintSuppressed) {
    if (text.size() == 1) {
      canvas_.PaintCell(col, row, text[0], colours, pen_.FontStyle);
    } else {
      canvas_.PaintCells(col, row, text, colours, pen_.FontStyle);
    }
  }
  ScreenCell* mirror = &charMirror_[row - 1][col - 1];
  for (const uint8_t ch : text) *mirror++ = ch >= 0x20 && ch <= 0x7E ? ch : '?';
}

void TextScreen::GotoCursor(int col, int row) {
  if (col != -1) cursorCol_ = Clamp(col, 1, Cols());
  if (row != -1) cursorRow_ = Clamp(row, 1, Rows());
  cursorMoved_ = true;
}

void TextScreen::RestoreCursor(const CursorRecord& saved) {
  GotoCursor(saved.Col, saved.Row);
  pen_ = saved.Attributes;
}

bool TextScreen::SetScrollRegion(int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, Rows());
  // A bottom below 1 is caught here too, since top is at least 1 by now. On 24 rows, 24 to 30
  // becomes 24 to 24 and is refused.
  if (top >= bottom) return false;
  scrollTop_ = top;
  scrollBottom_ = bottom;
  return true;
}

void TextScreen::ResetScrollRegion() {
  scrollTop_ = 1;
  scrollBottom_ = Rows();
}

// An area wholly off the screen does not become empty but shrinks to the nearest edge: columns 90
// to 95 of 80 become column 80.
TextScreen::Rect TextScreen::Normalised(int col1, int row1, int col2, int row2) const {
  if (col1 > col2) std::swap(col1, col2);
  if (row1 > row2) std::swap(row1, row2);
  return {Clamp(col1, 1, Cols()), Clamp(row1, 1, Rows()), Clamp(col2, 1, Cols()),
          Clamp(row2, 1, Rows())};
}

void TextScreen::ClearArea(int col1, int row1, int col2, int row2) {
  const Rect r = Normalised(col1, row1, col2, row2);
  // The plain background index: no bright bit, no reverse.
  canvas_.FillCells(r.col1, r.row1, r.col2, r.row2, Palette[pen_.Bg & 15]);
  for (int row = r.row1; row <= r.row2; ++row) {
    std::fill(&charMirror_[row - 1][r.col1 - 1], &charMirror_[row - 1][r.col2], ' ');
  }
}

void TextScreen::ScrollArea(int col1, int row1, int col2, int row2, int dir) {
  if (dir != 1 && dir != -1) {
    if (ShowMessage) ShowMessage("\r      invalid area scroll value (+1,-1 required)      \r");
    return;
  }
  const Rect r = Normalised(col1, row1, col2, row2);
  canvas_.ScrollRows(r.col1, r.row1, r.col2, r.row2, dir, Palette[pen_.Bg & 15]);
  auto moveRow = [&](int from, int to) {
    std::copy(&charMirror_[from - 1][r.col1 - 1], &charMirror_[from - 1][r.col2],
              &charMirror_[to - 1][r.col1 - 1]);
  };
  // Rows are copied in the order that reads a row before it is overwritten; the other order would
  // spread one row over the whole area.
  if (dir > 0) {
    for (int row = r.row1; row < r.row2; ++row) moveRow(row + 1, row);
  } else {
    for (int row = r.row2; row > r.row1; --row) moveRow(row - 1, row);
  }
  const int vacated = dir > 0 ? r.row2 : r.row1;
  std::fill(&charMirror_[vacated - 1][r.col1 - 1], &charMirror_[vacated - 1][r.col2], ' ');
}

void TextScreen::ShiftLine(int col1, int col2, int row, int dir) {
  if (dir != 1 && dir != -1) {
    if (ShowMessage) ShowMessage("\r      invalid line scroll value (+1,-1 required)      \r");
    return;
  }
  if (col1 > col2) std::swap(col1, col2);
  col1 = Clamp(col1, 1, Cols());
  col2 = Clamp(col2, 1, Cols());
  row = Clamp(row, 1, Rows());
  canvas_.ShiftCells(col1, col2, row, dir, Palette[pen_.Bg & 15]);
  auto& line = charMirror_[row - 1];
  if (dir < 0) {
    // Source and target overlap, hence the forward copy here and the backward one below. For
    // columns 1 to 4 holding ABCD, -1 gives BCD and a blank, +1 a blank and ABC.
    std::copy(&line[col1], &line[col2], &line[col1 - 1]);
    line[col2 - 1] = ' ';
  } else {
    std::copy_backward(&line[col1 - 1], &line[col2 - 1], &line[col2]);
    line[col1 - 1] = ' ';
  }
}

void TextScreen::LineFeed() {
  cursorRow_ += 1;
  // Only a step off the region's last row scrolls. With region 1 to 20 on 24 rows, a feed on row
  // 20 scrolls and stays there, while one on row 22 just goes to 23.
  if (cursorRow_ == scrollBottom_ + 1) {
    ScrollArea(1, scrollTop_, Cols(), scrollBottom_, +1);
    cursorRow_ = scrollBottom_;
  }
  // Below the scroll region the cursor stops at the last row without scrolling.
  if (cursorRow_ > Rows()) cursorRow_ = Rows();
}

void TextScreen::PutChar(uint8_t ch) {
  if (ch >= 0x20) return PutText(std::span(&ch, 1));
  LastChar = ch;
  // ControlChar does not mark movement itself, so the position is compared afterwards: a line feed
  // that only scrolls leaves cursorMoved_ as it was.
  const int oldCol = cursorCol_;
  const int oldRow = cursorRow_;
  bool loggable = false;
  ControlChar(ch, loggable);
  if (cursorCol_ != oldCol || cursorRow_ != oldRow) cursorMoved_ = true;
  if (loggable && log_ != nullptr) WriteLog(ch);
}

// The pen cannot change within the run, so its colours are worked out once, and what fits on the
// cursor's row is painted in one go.
void TextScreen::PutText(std::span<const uint8_t> text) {
  if (text.empty()) return;
  const CellColours colours = PenColours();
  const uint8_t last = text.back();
  while (!text.empty()) {
    if (cursorCol_ > Cols()) {  // auto-wrap is always on
      cursorCol_ = 1;
      LineFeed();
    }
    // In insert mode each character first moves the rest of the row on.
    const auto room = static_cast<size_t>(InsertMode ? 1 : Cols() - cursorCol_ + 1);
    // At 80 columns with the cursor at 78, ten characters give three cells here and leave the
    // cursor at 81; the next round wraps and takes the other seven.
    const std::span<const uint8_t> cells = text.first(std::min(room, text.size()));
    if (InsertMode && cursorCol_ < Cols()) ShiftLine(cursorCol_, Cols(), cursorRow_, +1);
    DrawCells(cursorCol_, cursorRow_, cells, colours);
    cursorCol_ += static_cast<int>(cells.size());
    if (log_ != nullptr) LogText(cells);
    text = text.subspan(cells.size());
  }
  LastChar = last;
  cursorMoved_ = true;  // every character moves it on
}

void TextScreen::LogText(std::span<const uint8_t> text) {
  for (const uint8_t ch : text) {
    // log_ is tested again for each byte because a failed WriteLog clears it in the middle of a
    // run.
    if (ch <= 0x7E && log_ != nullptr) WriteLog(ch);
  }
}

void TextScreen::ControlChar(uint8_t ch, bool& loggable) {
  switch (ch) {
    case kBel:
      RingBell();
      break;
    case kBs:
      if (cursorCol_ != 1) cursorCol_ -= 1;
      break;
    case kHt:
      if (cursorCol_ > Cols()) {
        cursorCol_ = 1;
        LineFeed();
      }
      // Fixed stops at 9, 17, 25...; the skipped cells are written as spaces.
      do {
        DrawCell(cursorCol_, cursorRow_, ' ');
        cursorCol_ += 1;
      } while ((cursorCol_ - 1) % 8 != 0);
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
      cursorCol_ = 1;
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
  const auto& line = charMirror_[row - 1];
  std::string text(line.begin(), line.begin() + Cols());
  // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace vekta

#include "tools/demo_board/screen_editor.h"

#include <algorithm>
#include <cstdio>

namespace vekta {
namespace {

constexpr char kDeleteLineKey = '\x0b';  // ctrl-K
constexpr char kLeaveKey = '\x18';       // ctrl-X
constexpr std::string_view kTitle =
    " EDIT   arrows or a click move, ctrl-K deletes a line, ctrl-X leaves ";

std::string Csi(const std::string& body) {
  return "\x1b[" + body;
}

std::string Goto(int row, size_t col) {
  return Csi(std::to_string(row) + ";" + std::to_string(col + 1) + "H");
}

}  // namespace

ScreenEditor::ScreenEditor(const BasicProgram& program, int rows) : rows_(rows) {
  for (const auto& [number, text] : program.Lines()) {
    lines_.push_back(std::to_string(number) + " " + text);
  }
  if (lines_.empty()) lines_.emplace_back();
}

std::string ScreenEditor::Open() const {
  std::string screen = Csi("?1000h") + Csi("?1006h") + Csi("2J") + Goto(1, 0) + Csi("7m");
  screen += std::string(kTitle) + Csi("0m") +
            Csi(std::to_string(kTop) + ";" + std::to_string(rows_) + "r");
  for (size_t line = 0; line < std::min(lines_.size(), Shown()); ++line) screen += DrawLine(line);
  return screen + Place();
}

std::string ScreenEditor::Close(BasicProgram& program) const {
  program.Clear();
  for (const std::string& line : lines_) program.Enter(line);
  return Csi("r") + Csi("?1000l") + Csi("?1006l") + Csi("2J") + Goto(1, 0);
}

std::string ScreenEditor::Key(char byte) {
  std::optional<std::string> sequence;
  if (escape_.Take(byte, sequence)) return sequence ? Sequence(*sequence) : std::string();
  switch (byte) {
    case kLeaveKey:
      closed_ = true;
      return {};
    case kDeleteLineKey:
      return DeleteLine();
    case '\r':
      return Split();
    case '\b':
    case '\x7f':
      if (col_ == 0) return {};
      lines_[line_].erase(--col_, 1);
      return DrawLine(line_) + Place();
    default:
      return byte >= ' ' && byte <= '~' ? Type(byte) : std::string();
  }
}

std::string ScreenEditor::Sequence(const std::string& sequence) {
  if (sequence == "\x1b[A" && line_ > 0) return MoveTo(line_ - 1, col_);
  if (sequence == "\x1b[B") return MoveTo(line_ + 1, col_);
  if (sequence == "\x1b[C") return MoveTo(line_, col_ + 1);
  if (sequence == "\x1b[D" && col_ > 0) return MoveTo(line_, col_ - 1);
  if (sequence.starts_with("\x1b[<")) return Click(sequence);
  return {};
}

// SGR report: ESC [ < button ; column ; row M on a press.
std::string ScreenEditor::Click(const std::string& report) {
  int button = 0, col = 0, row = 0;
  char final = 0;
  if (std::sscanf(report.c_str(), "\x1b[<%d;%d;%d%c", &button, &col, &row, &final) != 4) return {};
  if (button != 0 || final != 'M' || row < kTop) return {};
  return MoveTo(top_ + static_cast<size_t>(row - kTop), static_cast<size_t>(col - 1));
}

std::string ScreenEditor::Type(char byte) {
  lines_[line_].insert(col_++, 1, byte);
  return DrawLine(line_) + Place();
}

// Enter splits the line at the cursor; the lines below move down one row.
std::string ScreenEditor::Split() {
  std::string& line = lines_[line_];
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(line_) + 1, line.substr(col_));
  line.erase(col_);
  std::string screen = DrawLine(line_);
  if (RowOf(line_) < rows_) screen += Goto(RowOf(line_ + 1), 0) + Csi("L") + DrawLine(line_ + 1);
  return screen + MoveTo(line_ + 1, 0);
}

// The lines below move up one row; the one that comes into view at the bottom is drawn.
std::string ScreenEditor::DeleteLine() {
  if (lines_.size() == 1) {
    lines_[0].clear();
    return MoveTo(0, 0) + DrawLine(0) + Place();
  }
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line_));
  std::string screen = Goto(RowOf(line_), 0) + Csi("M");
  const size_t bottom = top_ + Shown() - 1;
  if (bottom < lines_.size()) screen += DrawLine(bottom);
  return screen + MoveTo(std::min(line_, lines_.size() - 1), col_);
}

// Past the last row the region scrolls up with a line feed, above the first one down with a
// reverse index.
std::string ScreenEditor::MoveTo(size_t line, size_t col) {
  line_ = std::min(line, lines_.size() - 1);
  col_ = std::min(col, lines_[line_].size());
  std::string screen;
  while (line_ < top_) {
    --top_;
    screen += Goto(kTop, 0) + "\x1bM" + DrawLine(top_);
  }
  while (line_ >= top_ + Shown()) {
    ++top_;
    screen += Goto(rows_, 0) + "\n" + DrawLine(top_ + Shown() - 1);
  }
  return screen + Place();
}

std::string ScreenEditor::DrawLine(size_t line) const {
  return Goto(RowOf(line), 0) + Csi("K") + lines_[line];
}

std::string ScreenEditor::Place() const {
  return Goto(RowOf(line_), col_);
}

}  // namespace vekta

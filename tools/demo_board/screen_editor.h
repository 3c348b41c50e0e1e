// EDIT: the program on the full screen, driven only by what the terminal's escape subset has:
// cursor positioning, erase, insert and delete line, a scroll region, reverse video and mouse
// reports (a left click places the cursor).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/demo_board/basic_program.h"
#include "tools/demo_board/escape_collector.h"

namespace vekta {

class ScreenEditor {
 public:
  // Row 1 is the title; the lines scroll in rows 2 to `rows`.
  explicit ScreenEditor(const BasicProgram& program, int rows = 24);

  // Sets the screen up and draws the program.
  std::string Open() const;
  // What the screen needs after a typed byte.
  std::string Key(char byte);
  bool Closed() const { return closed_; }
  // Stores the numbered lines back into the program and gives the screen back to the prompt.
  std::string Close(BasicProgram& program) const;

 private:
  std::string Sequence(const std::string& sequence);
  std::string Click(const std::string& report);
  std::string Type(char byte);
  std::string Split();
  std::string DeleteLine();
  std::string MoveTo(size_t line, size_t col);
  std::string DrawLine(size_t line) const;
  std::string Place() const;
  int RowOf(size_t line) const { return kTop + static_cast<int>(line - top_); }
  size_t Shown() const { return static_cast<size_t>(rows_ - kTop + 1); }

  static constexpr int kTop = 2;
  const int rows_;
  std::vector<std::string> lines_;
  size_t line_ = 0, col_ = 0;  // the cursor in the text
  size_t top_ = 0;             // the line in the first row of the scroll region
  bool closed_ = false;
  EscapeCollector escape_;
};

}  // namespace vekta

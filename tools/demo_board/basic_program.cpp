/*
 * Keeps the program in a map keyed by line number, so lines entered in any order come out sorted.
 * Load splits its text and passes each piece through Enter, so loading follows the same rules as
 * entering single lines.
 */
#include "tools/demo_board/basic_program.h"

#include <cctype>
#include <charconv>

namespace vekta {
namespace {

std::string_view WithoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

bool BasicProgram::Enter(std::string_view line) {
  line = WithoutLeadingBlanks(line);
  int number = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
  if (error != std::errc{} || number < 0) return false;
  // end points just past the digits, so "10 PRINT" and "10PRINT" store the same text.
  const std::string_view text = WithoutLeadingBlanks(line.substr(end - line.data()));
  if (text.empty()) {
    lines_.erase(number);
  } else {
    lines_[number] = std::string(text);
  }
  return true;
}

std::string BasicProgram::Listing() const {
  std::string listing;
  for (const auto& [number, text] : lines_) {
    listing += std::to_string(number) + " " + text + "\r\n";
  }
  return listing;
}

void BasicProgram::Load(std::string_view text) {
  Clear();
  std::string line;
  for (const char byte : text) {
    // For CR LF the LF passes an empty line, which Enter refuses for want of a number.
    if (byte == '\r' || byte == '\n' || byte == '\0') {
      Enter(line);
      line.clear();
    } else {
      line += byte;
    }
  }
  Enter(line);
}

}  // namespace vekta

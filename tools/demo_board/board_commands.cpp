/*
 * Answers a prompt line by splitting off its first word in upper case and comparing it with the
 * known commands. The result has three meanings: text to print, an empty string for a command that
 * prints nothing, and nullopt for a line that is no command here, which leaves the caller to
 * report it.
 */
#include "tools/demo_board/board_commands.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <utility>

#include "tools/demo_board/basic_run.h"
#include "tools/demo_board/colours_demo.h"
#include "tools/demo_board/flood_text.h"

namespace vekta {
namespace {

// GRAPHICS, EDIT, F11 and F12 are listed here but answered by BoardSession, so a change to those
// must be carried over by hand.
constexpr std::string_view kHelp =
    "Lines that start with a number are stored in the program.\r\n"
    "LIST        shows the program\r\n"
    "RUN         runs it: PRINT, FOR/NEXT, GOTO, END, CLS, REM\r\n"
    "NEW         clears it\r\n"
    "F11 / F12   loads / saves it with XMODEM\r\n"
    "GRAPHICS    draws on the graphics layer\r\n"
    "COLOURS     shows every colour and attribute\r\n"
    "EDIT        edits the program on the full screen (ctrl-X leaves)\r\n"
    "FLOOD n     sends n bytes of text at full speed\r\n"
    "HELP        shows this\r\n";

// The first word in upper case, and what follows it.
std::pair<std::string, std::string_view> Split(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  std::string word;
  while (!line.empty() && line.front() != ' ') {
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(line.front())));
    line.remove_prefix(1);
  }
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // The word is a copy, but the rest is a view into the caller's line and lasts no longer than it.
  return {word, line};
}

// The text is made whole before it goes out, so its size is capped well below the memory a
// mistyped number of bytes would ask for.
constexpr size_t kMostFlooded = size_t{64} << 20;

std::string Flood(std::string_view argument) {
  size_t bytes = 0;
  const auto [end, error] =
      std::from_chars(argument.data(), argument.data() + argument.size(), bytes);
  // The digits must reach the end of the argument: "100x", an empty argument and a number too big
  // for size_t get this message.
  if (error != std::errc{} || end != argument.data() + argument.size()) {
    return "FLOOD needs a number of bytes\r\n";
  }
  if (bytes > kMostFlooded)
    return "FLOOD sends at most " + std::to_string(kMostFlooded) + " bytes\r\n";
  return FloodText(bytes);
}

}  // namespace

std::optional<std::string> TextCommand(std::string_view line, BasicProgram& program) {
  const auto [word, argument] = Split(line);
  const bool alone = argument.empty();
  if (word == "HELP" && alone) return std::string(kHelp);
  if (word == "LIST" && alone) return program.Listing();
  if (word == "RUN" && alone) return RunProgram(program);
  if (word == "COLOURS" && alone) return ColoursDemo();
  // Not tied to alone, since Flood answers a missing or bad argument itself.
  if (word == "FLOOD") return Flood(argument);
  if (word == "NEW" && alone) {
    program.Clear();
    return std::string();
  }
  return std::nullopt;
}

}  // namespace vekta

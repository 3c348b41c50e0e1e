/*
 * Builds the colour table and then a row of attribute samples as one string of SGR sequences,
 * resetting after each sample so that no style runs into the next.
 */
#include "tools/demo_board/colours_demo.h"

#include <string_view>

namespace vekta {
namespace {

// The order matters: an index here is also the SGR colour offset, so red on blue is "31;44".
constexpr std::string_view kNames[] = {"black", "red",     "green", "yellow",
                                       "blue",  "magenta", "cyan",  "white"};

std::string Sgr(std::string_view parameters) {
  return "\x1b[" + std::string(parameters) + "m";
}

// One row per background, one cell per foreground.
std::string ColourTable() {
  std::string text = "        ";
  // Three letters and two blanks make five columns, the width of a cell: " Ab " and the blank
  // after its reset.
  for (const std::string_view name : kNames) text += std::string(name.substr(0, 3)) + "  ";
  text += "\r\n";
  for (int back = 0; back < 8; ++back) {
    text += std::string(kNames[back]) + std::string(8 - kNames[back].size(), ' ');
    for (int fore = 0; fore < 8; ++fore) {
      text += Sgr(std::to_string(30 + fore) + ";" + std::to_string(40 + back)) + " Ab " + Sgr("0") +
              " ";
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

std::string ColoursDemo() {
  std::string text = ColourTable();
  const std::pair<std::string_view, std::string_view> attributes[] = {
      {"1", "bold"},
      {"2", "dim"},
      {"4", "underline"},
      {"7", "reverse"},
      {"1;4", "bold underline"},
      {"39;49", "default colours"},
  };
  for (const auto& [parameters, name] : attributes) {
    text += Sgr(parameters) + std::string(name) + Sgr("0") + "  ";
  }
  return text + "\r\n";
}

}  // namespace vekta

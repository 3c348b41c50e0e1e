#include "tools/demo_board/flood_text.h"

namespace vekta {

std::string FloodText(size_t bytes) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string text;
  text.reserve(bytes + 80);
  for (size_t line = 1; text.size() < bytes; ++line) {
    std::string number = std::to_string(line);
    text += std::string(8 - std::min<size_t>(8, number.size()), '0') + number + " ";
    text += kLetters;
    text += "\r\n";
  }
  text.resize(bytes);
  return text;
}

}  // namespace vekta

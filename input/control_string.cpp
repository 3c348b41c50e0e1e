/*
 * Decodes the text in one pass, copying plain characters and replacing slash codes; one bad code
 * discards the whole result.
 */
#include "input/control_string.h"

namespace vekta {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::string> ParseControlString(std::string_view input) {
  constexpr size_t kMaxDigits = 3;
  std::string out;
  size_t i = 0;
  while (i < input.size()) {
    if (input[i] != '/') {
      out += input[i++];
      continue;
    }
    if (i + 1 < input.size() && input[i + 1] == '/') {
      out += '/';
      i += 2;
      continue;
    }
    ++i;
    int number = 0;
    size_t digits = 0;
    for (; digits < kMaxDigits && i < input.size() && IsDigit(input[i]); ++digits, ++i)
      number = number * 10 + (input[i] - '0');
    if (digits == 0) return std::nullopt;
    // Three digits reach 999, so the mask wraps: "/300" gives byte 44. "/0065" gives byte 6, then
    // a plain "5".
    out += static_cast<char>(number & 0xFF);
  }
  return out;
}

}  // namespace vekta

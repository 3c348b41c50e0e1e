// Reading the parameter string of a control sequence (the bytes between "[" and the final byte:
// digits, ";" and "?").
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace vekta {

constexpr int64_t kMaxParam = std::numeric_limits<int>::max();

constexpr bool IsParamDigit(char c) {
  return c >= '0' && c <= '9';
}

// The whole string as one decimal number (empty: 0); nothing when it is not one number in the
// 32-bit range.
std::optional<int> SingleParam(std::string_view params);

// 0 for an empty string, -1 when it holds anything but digits and ";", otherwise the number of
// fields.
int ParamCount(std::string_view params);

// Field n (from 1); 0 when that field is empty, missing or not a number in range.
int ParamValue(std::string_view params, int n);

// Calls each(value) for every field in order, in one pass; a field that is empty or not a number
// in range gives 0. An empty string is one empty field. Returns whether the string held nothing
// but digits and ";": the check rides along with the pass, since a separate search of these
// short strings costs more than the pass itself.
template <typename Each>
bool ForEachParam(std::string_view params, Each each) {
  int64_t value = 0;
  bool valid = true;
  bool onlyNumbers = true;
  for (const char c : params) {
    if (c == ';') {
      each(valid ? static_cast<int>(value) : 0);
      value = 0;
      valid = true;
      continue;
    }
    onlyNumbers &= IsParamDigit(c);
    if (valid) {
      value = value * 10 + (c - '0');
      valid = IsParamDigit(c) && value <= kMaxParam;
    }
  }
  each(valid ? static_cast<int>(value) : 0);
  return onlyNumbers;
}

}  // namespace vekta

#include "datapath/escape_params.h"

namespace vekta {

// Hand-written rather than with the standard parsers: a colour-heavy stream has a parameter
// string before nearly every character, and these loops are most of what reading one costs.
std::optional<int> SingleParam(std::string_view params) {
  int64_t value = 0;
  for (const char c : params) {
    if (!IsParamDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kMaxParam) return std::nullopt;
  }
  return static_cast<int>(value);
}

int ParamCount(std::string_view params) {
  if (params.empty()) return 0;
  int count = 1;
  for (const char c : params) {
    if (c == ';') {
      ++count;
    } else if (!IsParamDigit(c)) {
      return -1;
    }
  }
  return count;
}

int ParamValue(std::string_view params, int n) {
  int field = 1;
  int value = 0;
  ForEachParam(params, [&](int fieldValue) {
    if (field++ == n) value = fieldValue;
  });
  return value;
}

}  // namespace vekta

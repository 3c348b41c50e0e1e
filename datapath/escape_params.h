// Reading the parameter string of a control sequence (the bytes between "[" and the final byte:
// digits, ";" and "?").
#pragma once

#include <optional>
#include <string_view>

namespace vekta {

// The whole string as one decimal number (empty: 0); nothing when it is not one number in the
// 32-bit range.
std::optional<int> SingleParam(std::string_view params);

// 0 for an empty string, -1 when it holds anything but digits and ";", otherwise the number of
// fields.
int ParamCount(std::string_view params);

// Field n (from 1); 0 when that field is empty, missing or not a number in range.
int ParamValue(std::string_view params, int n);

}  // namespace vekta

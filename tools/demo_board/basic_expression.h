// Numeric expressions of the demo board's BASIC: numbers, one-letter variables, + - * / and
// parentheses.
#pragma once

#include <map>
#include <optional>
#include <string_view>

namespace vekta {

using BasicVariables = std::map<char, double>;

// Reads an expression from the front of text and removes it; nothing when there is none.
std::optional<double> TakeExpression(std::string_view& text, const BasicVariables& variables);

}  // namespace vekta

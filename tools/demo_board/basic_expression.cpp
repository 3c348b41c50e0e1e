/*
 * Evaluates a BASIC arithmetic expression while reading it, without building a tree. Expressions
 * are made of terms and terms of factors, which gives * and / their precedence over + and -; a
 * bracket leads from a factor back to an expression. All levels share one view of the text and cut
 * off what they have used. An empty result means failure and passes straight up.
 */
#include "tools/demo_board/basic_expression.h"

#include <cctype>
#include <charconv>

namespace vekta {
namespace {

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

// Leading blanks are removed even when the wanted character is not there.
bool TakeChar(std::string_view& text, char wanted) {
  SkipBlanks(text);
  if (text.empty() || text.front() != wanted) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<double> TakeFactor(std::string_view& text, const BasicVariables& variables) {
  SkipBlanks(text);
  if (text.empty()) return std::nullopt;
  // The sign belongs to the factor, so -2*3 is (-2)*3 and --3 is 3.
  if (TakeChar(text, '-')) {
    const std::optional<double> value = TakeFactor(text, variables);
    return value ? std::optional(-*value) : std::nullopt;
  }
  if (TakeChar(text, '(')) {
    const std::optional<double> value = TakeExpression(text, variables);
    return value && TakeChar(text, ')') ? value : std::nullopt;
  }
  // The cast matters: toupper is undefined for negative char values.
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  if (first >= 'A' && first <= 'Z') {
    text.remove_prefix(1);
    const auto found = variables.find(first);
    // A variable that was never set reads as 0.
    return found == variables.end() ? 0.0 : found->second;
  }
  double number = 0;
  // Stops at the first character that cannot belong to the number and leaves it in the text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{}) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return number;
}

std::optional<double> TakeTerm(std::string_view& text, const BasicVariables& variables) {
  std::optional<double> value = TakeFactor(text, variables);
  // Works from left to right: 8/4/2 is (8/4)/2 = 1.
  while (value) {
    if (TakeChar(text, '*')) {
      const std::optional<double> right = TakeFactor(text, variables);
      value = right ? std::optional(*value * *right) : std::nullopt;
    } else if (TakeChar(text, '/')) {
      const std::optional<double> right = TakeFactor(text, variables);
      // A zero divisor makes the whole expression fail.
      value = right && *right != 0 ? std::optional(*value / *right) : std::nullopt;
    } else {
      break;
    }
  }
  return value;
}

}  // namespace

// Stops at the first character it cannot use: "2+3*4)" gives 14 and leaves ")" to the caller.
// After a failure the text may be partly used up.
std::optional<double> TakeExpression(std::string_view& text, const BasicVariables& variables) {
  std::optional<double> value = TakeTerm(text, variables);
  while (value) {
    if (TakeChar(text, '+')) {
      const std::optional<double> right = TakeTerm(text, variables);
      value = right ? std::optional(*value + *right) : std::nullopt;
    } else if (TakeChar(text, '-')) {
      const std::optional<double> right = TakeTerm(text, variables);
      value = right ? std::optional(*value - *right) : std::nullopt;
    } else {
      break;
    }
  }
  return value;
}

}  // namespace vekta

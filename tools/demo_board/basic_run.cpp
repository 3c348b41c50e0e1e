/*
 * Runs a program by copying its lines into a vector and moving an index, at_, through it. Go steps
 * at_ past a line before executing it, so FOR can record at_ as the start of its body, and NEXT,
 * GOTO and END steer by overwriting it. Each handler takes its text from the front of a view and
 * returns false when it can't carry on, which Go turns into the error message. Output gathers in
 * out_ and is returned when the run ends.
 */
#include "tools/demo_board/basic_run.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "tools/demo_board/basic_expression.h"

namespace vekta {
namespace {

struct Loop {
  char Variable;
  double Limit, Step;
  size_t Body;  // index of the line after the FOR
};

std::string Number(double value) {
  // Whole values print without a decimal point or exponent. The bound keeps the cast within long
  // long and sends infinity to %g.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Takes the keyword from the front of the statement, in any letter case.
bool TakeKeyword(std::string_view& text, std::string_view keyword) {
  // On a mismatch text stays as it was, so Execute can try one keyword after another. The keyword
  // must be given in upper case, and no blank is needed after it: "PRINTA" prints A.
  if (text.size() < keyword.size()) return false;
  for (size_t i = 0; i < keyword.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != keyword[i]) return false;
  }
  text = Trimmed(text.substr(keyword.size()));
  return true;
}

std::optional<char> TakeVariable(std::string_view& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return std::nullopt;
  const char name = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  text = Trimmed(text.substr(1));
  return name;
}

class Run {
 public:
  explicit Run(const BasicProgram& program) {
    for (const auto& [number, text] : program.Lines()) lines_.push_back({number, text});
  }

  std::string Go() {
    for (int steps = 0; at_ < lines_.size(); ++steps) {
      // Tested before the next line runs, so a program that ends after exactly kRunStepLimit lines
      // finishes normally.
      if (steps == kRunStepLimit) return out_ + "\r\nSTOPPED AFTER " + Number(steps) + " STEPS\r\n";
      const size_t line = at_++;
      if (!Execute(Trimmed(lines_[line].second))) {
        return out_ + "?SYNTAX ERROR IN " + Number(lines_[line].first) + "\r\n";
      }
    }
    return out_;
  }

 private:
  bool Execute(std::string_view s) {
    if (TakeKeyword(s, "PRINT")) return Print(s);
    if (TakeKeyword(s, "FOR")) return For(s);
    if (TakeKeyword(s, "NEXT")) return Next(s);
    if (TakeKeyword(s, "GOTO")) return Goto(s);
    if (TakeKeyword(s, "END")) return End(s);
    if (TakeKeyword(s, "CLS")) {
      out_ += "\x1b[2J\x1b[H";
      return s.empty();
    }
    return TakeKeyword(s, "REM");
  }

  // Items separated by ; (close together) or , (a blank between); one at the end keeps the line.
  bool Print(std::string_view s) {
    bool newline = true;
    while (!s.empty()) {
      if (s.front() == '"') {
        const size_t close = s.find('"', 1);
        if (close == std::string_view::npos) return false;
        out_ += s.substr(1, close - 1);
        s = Trimmed(s.substr(close + 1));
      } else {
        const std::optional<double> value = TakeExpression(s, variables_);
        if (!value) return false;
        out_ += Number(*value);
        s = Trimmed(s);
      }
      // True only when an item ends the statement. After "PRINT 1;" the loop stops on empty text
      // with newline still false, so the next PRINT continues the line.
      newline = s.empty();
      if (newline) break;
      if (s.front() != ';' && s.front() != ',') return false;
      if (s.front() == ',') out_ += ' ';
      s = Trimmed(s.substr(1));
    }
    if (newline) out_ += "\r\n";
    return true;
  }

  bool For(std::string_view s) {
    const std::optional<char> variable = TakeVariable(s);
    if (!variable || s.empty() || s.front() != '=') return false;
    s = s.substr(1);
    const std::optional<double> from = TakeExpression(s, variables_);
    s = Trimmed(s);
    if (!from || !TakeKeyword(s, "TO")) return false;
    const std::optional<double> limit = TakeExpression(s, variables_);
    s = Trimmed(s);
    std::optional<double> step = 1.0;
    if (TakeKeyword(s, "STEP")) step = TakeExpression(s, variables_);
    if (!limit || !step || !Trimmed(s).empty()) return false;
    // Assigned after the limit and step are worked out, so "FOR I=1 TO I+2" takes its limit from
    // the old I.
    variables_[*variable] = *from;
    loops_.push_back({*variable, *limit, *step, at_});
    return true;
  }

  bool Next(std::string_view s) {
    if (loops_.empty()) return false;
    const Loop& loop = loops_.back();
    if (!s.empty() && TakeVariable(s) != loop.Variable) return false;
    double& value = variables_[loop.Variable] += loop.Step;
    const bool more = loop.Step >= 0 ? value <= loop.Limit : value >= loop.Limit;
    if (more) {
      at_ = loop.Body;
    } else {
      loops_.pop_back();
    }
    return true;
  }

  bool Goto(std::string_view s) {
    const std::optional<double> target = TakeExpression(s, variables_);
    if (!target) return false;
    for (size_t i = 0; i < lines_.size(); ++i) {
      // The target must equal a line number exactly: 15.5 matches none, and the run ends with an
      // error.
      if (lines_[i].first == *target) {
        at_ = i;
        return true;
      }
    }
    return false;
  }

  bool End(std::string_view s) {
    // Past the last line, which ends the loop in Go.
    at_ = lines_.size();
    return s.empty();
  }

  std::vector<std::pair<int, std::string>> lines_;
  size_t at_ = 0;
  BasicVariables variables_;
  std::vector<Loop> loops_;
  std::string out_;
};

}  // namespace

std::string RunProgram(const BasicProgram& program) {
  return Run(program).Go();
}

}  // namespace vekta

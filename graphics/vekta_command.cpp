#include "graphics/vekta_command.h"

#include <algorithm>

namespace vekta {
namespace {

constexpr char kTab = '\t';
constexpr int64_t kInt32Magnitude = int64_t{1} << 31;

// Text of at most one command string.
class CommandText {
 public:
  std::string_view View() const { return {data_.data(), size_}; }
  void Push(char c) { data_[size_++] = c; }
  void Pop() { --size_; }
  bool Empty() const { return size_ == 0; }
  char Back() const { return data_[size_ - 1]; }

 private:
  std::array<char, kMaxCommandString> data_{};
  size_t size_ = 0;
};

// Separators (control characters, space, comma, semicolon) become single TABs between words.
CommandText Normalise(std::string_view raw) {
  CommandText text;
  for (const char c : raw) {
    const bool separator = static_cast<unsigned char>(c) < 33 || c == ',' || c == ';';
    if (!separator) {
      text.Push(c);
    } else if (!text.Empty() && text.Back() != kTab) {
      text.Push(kTab);
    }
  }
  if (!text.Empty() && text.Back() == kTab) text.Pop();
  return text;
}

struct Words {
  std::string_view Word, Params;
  bool ParamsFollow = false;
};

// The word ends at the first TAB, or at a sign before it, so that L-5,10 reads as L -5 10.
Words SplitWord(std::string_view text) {
  size_t end = text.find(kTab);
  if (end == std::string_view::npos) return {text, {}, false};
  end = std::min(end, text.find('-'));
  end = std::min(end, text.find('+'));
  const size_t paramsStart = text[end] == kTab ? end + 1 : end;
  return {text.substr(0, end), text.substr(paramsStart), true};
}

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameUpperCase(std::string_view word, std::string_view name) {
  return word.size() == name.size() &&
         std::equal(word.begin(), word.end(), name.begin(),
                    [](char w, char n) { return UpperAscii(w) == n; });
}

const VektaCommandEntry* EntryFor(char letter) {
  for (const VektaCommandEntry& entry : VektaCommands()) {
    if (entry.Letter == letter) return &entry;
  }
  return nullptr;
}

// The command a word stands for, or none. Words are upper-cased only when parameters follow
// them, so a lone lower-case letter is no command.
const VektaCommandEntry* EntryFor(const Words& words) {
  if (words.Word.size() == 1) {
    return EntryFor(words.ParamsFollow ? UpperAscii(words.Word[0]) : words.Word[0]);
  }
  for (const VektaCommandEntry& entry : VektaCommands()) {
    if (entry.Word.empty()) continue;
    const bool same =
        words.ParamsFollow ? SameUpperCase(words.Word, entry.Word) : words.Word == entry.Word;
    if (same) return &entry;
  }
  return nullptr;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view TakeDigits(std::string_view& text) {
  size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  const std::string_view digits = text.substr(0, n);
  text.remove_prefix(n);
  return digits;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text[0] != c) return false;
  text.remove_prefix(1);
  return true;
}

bool TakeSign(std::string_view& text) {
  if (TakeChar(text, '-')) return true;
  TakeChar(text, '+');
  return false;
}

// The whole part of the number written with these digits and the point after the first pointAt
// of them (zeros added on the right as needed), or nothing when it reaches limit.
std::optional<int64_t> WholePart(std::string_view digits, int64_t pointAt, int64_t limit) {
  if (std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; })) return 0;
  int64_t value = 0;
  // A nonzero digit lies within the first 250, so the limit is passed long before pointAt runs
  // out, however large the exponent.
  for (int64_t i = 0; i < pointAt; ++i) {
    const int digit = i < static_cast<int64_t>(digits.size()) ? digits[i] - '0' : 0;
    value = value * 10 + digit;
    if (value >= limit) return std::nullopt;
  }
  return value;
}

}  // namespace

int VektaParameterCount(char letter) {
  const VektaCommandEntry* entry = EntryFor(letter);
  return entry != nullptr ? entry->ParamCount : -1;
}

std::optional<int32_t> ConvertVektaNumber(std::string_view text) {
  if (text.size() > kMaxCommandString) return std::nullopt;
  const bool negative = TakeSign(text);
  const std::string_view whole = TakeDigits(text);
  std::string_view fraction;
  if (TakeChar(text, '.')) fraction = TakeDigits(text);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  int64_t exponent = 0;
  if (TakeChar(text, 'e') || TakeChar(text, 'E')) {
    const bool negativeExponent = TakeSign(text);
    const std::string_view digits = TakeDigits(text);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 1'000'000);
    if (negativeExponent) exponent = -exponent;
  }
  if (!text.empty()) return std::nullopt;

  // Both parts as one run of digits; the point stands after the whole part, moved by the
  // exponent. Working on the digits keeps the truncation exact.
  std::array<char, kMaxCommandString> digits{};
  const auto end = std::copy(fraction.begin(), fraction.end(),
                             std::copy(whole.begin(), whole.end(), digits.begin()));
  const std::string_view all(digits.data(), static_cast<size_t>(end - digits.begin()));
  const auto magnitude = WholePart(all, static_cast<int64_t>(whole.size()) + exponent,
                                   negative ? kInt32Magnitude + 1 : kInt32Magnitude);
  if (!magnitude) return std::nullopt;
  return static_cast<int32_t>(negative ? -*magnitude : *magnitude);
}

std::optional<VektaCommand> ParseVektaCommand(std::string_view commandString) {
  if (commandString.size() > kMaxCommandString) return std::nullopt;
  const CommandText text = Normalise(commandString);
  if (text.Empty()) return std::nullopt;
  const Words words = SplitWord(text.View());
  VektaCommand command;
  command.Entry = EntryFor(words);
  if (command.Entry == nullptr) return std::nullopt;
  const int count = command.Entry->ParamCount;
  std::string_view rest = words.Params;
  if (count == 0 && !rest.empty()) return std::nullopt;
  for (int i = 0; i < count; ++i) {
    const size_t tab = rest.find(kTab);
    if (tab != std::string_view::npos && i == count - 1) return std::nullopt;
    const std::string_view param = rest.substr(0, tab);
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    const auto value = ConvertVektaNumber(param);
    if (!value) return std::nullopt;
    command.Params[static_cast<size_t>(i)] = *value;
  }
  return command;
}

}  // namespace vekta

/*
 * Turns an AppSettings into lines of text and back. The format has no keys: a value is known by
 * its position alone, so FormatSettings and the parsing functions must name the fields in the same
 * order. ParseSettings checks the tag first, then passes one SettingsLines reader through
 * ParseFont and ParseColourChoices, each taking up where the last stopped.
 */
#include "app/settings_text.h"

#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

namespace vekta {
namespace {

void AddLine(std::string& text, std::string_view line) {
  text.append(line);
  text.push_back('\n');
}

void AddColour(std::string& text, PaletteColour colour) {
  char hex[16];
  // Six digits are the minimum, not the limit; even eight with "0x" and the terminator need only
  // 11 of the 16 bytes.
  std::snprintf(hex, sizeof hex, "0x%06" PRIX32, colour);
  AddLine(text, hex);
}

bool IsBlankOrControl(char c) {
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, from being trimmed as negative values.
  return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

// Digits after an optional sign; nullopt when there are none or the number does not fit.
std::optional<int64_t> LeadingNumber(std::string_view text, int base, const char** end) {
  const bool negative = !text.empty() && text.front() == '-';
  // The sign is taken off here because from_chars accepts no plus, and no minus for an unsigned
  // type.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // Unsigned 32 bits hold both 0xFFFFFFFF and the magnitude of the smallest int, 2147483648; the
  // signed result then needs 64 bits.
  uint32_t magnitude = 0;
  const auto [stop, fault] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (fault != std::errc()) return std::nullopt;
  *end = stop;
  return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

// Hands out the text line by line and converts each to the type asked for. It only views the text,
// which must outlive the reader and the lines from Next.
class SettingsLines {
 public:
  explicit SettingsLines(std::string_view text) : rest_(text) {}

  std::optional<std::string_view> Next() {
    if (ended_) return std::nullopt;
    const size_t lf = rest_.find('\n');
    const std::string_view line = rest_.substr(0, lf);
    ended_ = lf == std::string_view::npos;
    rest_.remove_prefix(ended_ ? rest_.size() : lf + 1);
    // An LF at the very end starts no further line: "a\n" yields "a" and then nullopt. Without
    // that LF the last line still counts.
    if (ended_ && line.empty()) return std::nullopt;
    return line;
  }

  std::string Text() { return std::string(Trimmed(Next().value_or(""))); }

  // Blanks before the number are skipped and anything after it is ignored.
  bool Int(int& value) {
    const std::optional<std::string_view> line = Next();
    // Only a missing line reads as 0; one that is present but empty has no digits and is a fault.
    if (!line) {
      value = 0;
      return true;
    }
    std::string_view text = *line;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    const char* end = nullptr;
    const std::optional<int64_t> number = LeadingNumber(text, 10, &end);
    // On a fault the caller's value stays as it was.
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
      return false;
    }
    value = static_cast<int>(*number);
    return true;
  }

  bool Flag(bool& value) {
    int number = 0;
    if (!Int(number)) return false;
    // The lowest bit decides: 3 reads as true, 2 as false.
    value = (number & 1) != 0;
    return true;
  }

  // The whole trimmed line is the number; "0x" introduces hexadecimal digits.
  bool Colour(PaletteColour& value) {
    const std::optional<std::string_view> line = Next();
    if (!line) return false;
    std::string_view text = Trimmed(*line);
    const bool hex = text.starts_with("0x");
    if (hex) text.remove_prefix(2);
    // LeadingNumber would accept a sign after the prefix, so "0x-1" is refused here.
    if (hex && (text.starts_with('-') || text.starts_with('+'))) return false;
    const char* end = nullptr;
    const std::optional<int64_t> number = LeadingNumber(text, hex ? 16 : 10, &end);
    // Unlike Int, trailing characters are a fault: "0xFF00zz" stops at the first z.
    if (!number || end != text.data() + text.size()) return false;
    value = static_cast<PaletteColour>(*number);
    return true;
  }

 private:
  std::string_view rest_;
  bool ended_ = false;
};

bool ParseFont(SettingsLines& in, AppSettings& s) {
  s.FontName = in.Text();
  // The && chain reads the lines in file order and stops at the first fault, leaving the later
  // fields untouched.
  return in.Int(s.FontPoints) && in.Int(s.FontHeight) && in.Int(s.Cols) && in.Int(s.Rows) &&
         in.Int(s.ExtraWidth) && in.Int(s.ExtraHeight) && in.Int(s.TextOffsetX) &&
         in.Int(s.TextOffsetY) && in.Flag(s.CentreGlyphX) && in.Flag(s.CentreGlyphY) &&
         in.Flag(s.SlashedZero);
}

bool ParseColourChoices(SettingsLines& in, AppSettings& s) {
  int choice = 0;
  if (!in.Int(choice)) return false;
  // A number outside the choices is no fault: 0 or 9 becomes 7 and parsing goes on.
  s.FontColour = choice >= 1 && choice <= 8 ? choice : 7;
  if (!in.Int(choice)) return false;
  s.DimMode = choice >= kDimEnabled && choice <= kDimBright2 ? choice : kDimEnabled;
  if (!in.Int(choice)) return false;
  // Limits the volume to 0 to 100, so -5 becomes 0 and 250 becomes 100.
  s.BellVolume = choice < 0 ? 0 : choice > 99 ? 100 : choice;
  for (PaletteColour& colour : s.Palette) {
    if (!in.Colour(colour)) return false;
  }
  return true;
}

}  // namespace

std::string FormatSettings(const AppSettings& s) {
  std::string text;
  AddLine(text, kSettingsTag);
  AddLine(text, s.Port.Path);
  AddLine(text, std::to_string(s.Port.Rate));
  AddLine(text, s.Port.Framing);
  AddLine(text, s.FontName);
  // The flags are converted to int because the braced list needs a single element type.
  for (const int number : {s.FontPoints, s.FontHeight, s.Cols, s.Rows, s.ExtraWidth, s.ExtraHeight,
                           s.TextOffsetX, s.TextOffsetY, int{s.CentreGlyphX}, int{s.CentreGlyphY},
                           int{s.SlashedZero}, s.FontColour, s.DimMode, s.BellVolume}) {
    AddLine(text, std::to_string(number));
  }
  for (const PaletteColour colour : s.Palette) AddColour(text, colour);
  return text;
}

SettingsRead ParseSettings(std::string_view text, AppSettings& s) {
  SettingsLines in(text);
  // The whole line must match, so a tag followed by CR is refused, as is an empty text, where Next
  // gives nullopt.
  if (in.Next() != kSettingsTag) return SettingsRead::Refused;
  s.Port.Path = in.Text();
  if (!in.Int(s.Port.Rate)) return SettingsRead::Malformed;
  // Keeps at most five characters; a shorter or empty line is taken whole.
  s.Port.Framing = in.Text().substr(0, 5);
  const bool complete = ParseFont(in, s) && ParseColourChoices(in, s);
  return complete ? SettingsRead::Complete : SettingsRead::Malformed;
}

}  // namespace vekta

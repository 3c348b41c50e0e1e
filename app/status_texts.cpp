/*
 * Computes what the status labels and the window caption show, without keeping any state, so equal
 * inputs give equal results and the caller can compare them with what it last wrote. Numbers are
 * zero-padded to a minimum width, which keeps the labels steady and lets the time texts be cut out
 * of fixed digit positions.
 */
#include "app/status_texts.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/status_labels.h"

namespace vekta {
namespace {

constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kHourMs = 3'600'000;
constexpr int64_t kEscapeRecentMs = 500;
constexpr int kMaxPasteCount = 999'999;
const char* const kProgramName = "Vazudurad ER Ozuvuzez (LINUX)";

template <typename... Args>
std::string Format(const char* format, Args... args) {
  // Longer results are cut to 63 characters, so only short label texts belong here; the caption is
  // built from strings instead.
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

std::string CursorKeyText(uint8_t lastChar, int row, int col, uint8_t key) {
  std::string text = Format("%.2X row=%.2d col=%.3d key=%.2X", lastChar, row, col, key);
  // The key is printed last, so only a key of 0xFF matches; a last character of 0xFF at the front
  // stays in hexadecimal.
  if (text.ends_with("FF")) text.replace(text.size() - 2, 2, "<\u2518");
  return text;
}

std::string ElapsedText(int64_t ms) {
  // The worker may stamp a byte between our clock reading and this one.
  ms = std::max<int64_t>(ms, 0);
  // Five digits put whole seconds in the first two places: 12345 ms becomes "12345" and then
  // "12.3s", cut rather than rounded.
  if (ms < kMinuteMs) {
    const std::string digits = Format("%.5d", static_cast<int>(ms));
    return digits.substr(0, 2) + "." + digits.substr(2, 1) + "s";
  }
  // Two digits of minutes are followed by five of leftover milliseconds: 754321 ms gives "12" and
  // "34321", shown as "12:34".
  if (ms < kHourMs) {
    const std::string digits =
        Format("%.2d%.5d", static_cast<int>(ms / kMinuteMs), static_cast<int>(ms % kMinuteMs));
    return digits.substr(0, 2) + ":" + digits.substr(2, 2);
  }
  return " >1h ";
}

// The limits must match those of ElapsedText, or a caller would expect changes at the wrong pace.
int64_t ElapsedTextStepMs(int64_t ms) {
  if (ms < kMinuteMs) return 100;
  if (ms < kHourMs) return 1000;
  return std::numeric_limits<int64_t>::max();
}

uint32_t ElapsedColour(bool threadStalled, bool inPhase) {
  if (!threadStalled) return kStatusSilver;
  return inPhase ? kStatusYellow : kStatusGreen;
}

std::string UsageText(int usage) {
  return Format("%.2d%%", usage);
}

// Each limit belongs to the higher band: 39 is aqua, 40 is yellow.
uint32_t UsageColour(int usage) {
  if (usage < 10) return kStatusGrey;
  if (usage < 40) return kStatusAqua;
  if (usage < 70) return kStatusYellow;
  return kStatusRed;
}

uint32_t OnlineColour(bool screenPaused, int blinkPhase) {
  return screenPaused && blinkPhase % 2 == 0 ? kStatusYellow : kStatusGreen;
}

std::string PasteCountText(const PasteQueue& paste) {
  // Without brackets this differs from every running count, even "[000000]", so starting or ending
  // a paste always changes the text.
  if (!paste.Running()) return "000000";
  // Position counts from 1 and names the next byte: with Length 10, Position 1 leaves 10 and
  // Position 11 leaves 0. The upper bound keeps six digits.
  const int left = std::clamp(paste.Length - paste.Position + 1, 0, kMaxPasteCount);
  return Format("[%.6d]", left);
}

uint32_t PasteCountColour(int64_t msSinceEscape) {
  return msSinceEscape <= kEscapeRecentMs ? kStatusAqua : kStatusGreen;
}

// A set bit gives capitals: 0x026 reads "DTR RTS CTS dsr". The offline text is seen only during a
// lamp test, since IndicatorWanted otherwise hides this label.
std::string ModemLinesText(bool online, std::optional<int> lines) {
  if (!online) return "## lamp test ##";
  if (!lines) return "--- --- --- ---";
  struct Line {
    int bit;
    const char* on;
    const char* off;
  };
  constexpr Line kLines[] = {{0x002, "DTR ", "dtr "},
                             {0x004, "RTS ", "rts "},
                             {0x020, "CTS ", "cts "},
                             {0x100, "DSR", "dsr"}};
  std::string text;
  for (const Line& line : kLines) text += (*lines & line.bit) ? line.on : line.off;
  return text;
}

CaptionAndTitle LinkCaption(int linkState, const std::string& portPath, int rate,
                            const std::string& release) {
  const std::string program = std::string(kProgramName) + "   r:" + release;
  if (linkState == kOffline) return {program, "offline"};
  std::string port = portPath;
  port.append(":").append(std::to_string(rate));
  return {port + "   " + program, port};
}

// The time labels also stay up offline while the worker is stalled, so that the stall remains
// visible.
bool IndicatorWanted(StatusLabel label, const IndicatorFacts& facts) {
  switch (label) {
    case StatusLabel::SinceRx:
    case StatusLabel::SinceTx:
      return facts.Online || facts.ThreadStalled || facts.LampTest;
    case StatusLabel::RxRingFill:
    case StatusLabel::Link:
    case StatusLabel::ModemLines:
      return facts.Online || facts.LampTest;
    case StatusLabel::Logging:
      return facts.Logging || facts.LampTest;
    case StatusLabel::PasteLeft:
      return facts.Pasting || facts.LampTest;
    case StatusLabel::CursorAndKey:
      return true;
  }
  return true;
}

}  // namespace vekta

/*
 * Works out what the connect dialog's text and keys mean, and times the re-plug wait. The text and
 * key functions depend on their arguments alone. ReplugWait instead loops on the injected clock
 * and hooks until the device is back or time is up.
 */
#include "serial/connect_dialog_model.h"

#include <charconv>

#include "serial/port_settings.h"

namespace vekta {
namespace {

constexpr std::string_view kDefaultFraming = "8-N-1";

bool Blank(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
  // blank.
  return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string CleanPortPath(std::string_view text) {
  return std::string(Trimmed(text));
}

int RateFromText(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int rate = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
  const bool whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
  return whole ? rate : kFallbackRate;
}

std::string WithFramingField(std::string framing, int field, char value) {
  const auto index = static_cast<size_t>(field - 1);
  // With "7" and field 5, "-N-1" is appended, giving "7-N-1" before its last character is
  // replaced.
  if (framing.size() <= index)
    framing += kDefaultFraming.substr(framing.size(), index + 1 - framing.size());
  framing[index] = value;
  return framing;
}

ComboKeyAction ComboBoxKeyAction(ComboKey key, bool typingAllowed) {
  switch (key) {
    case ComboKey::kEnter:
      return ComboKeyAction::kAccept;
    case ComboKey::kTab:
    case ComboKey::kUp:
    case ComboKey::kDown:
      return ComboKeyAction::kPassOn;
    case ComboKey::kOther:
      break;
  }
  return typingAllowed ? ComboKeyAction::kPassOn : ComboKeyAction::kSwallow;
}

std::string ReplugCountdownText(int64_t msLeft) {
  // Adding 50000 keeps the leading zeros for 0 to 9999: 87 becomes 50087, whose last four digits
  // are 0087.
  const std::string digits = std::to_string(msLeft + 50000);
  return digits.substr(digits.size() - 4) + "ms";
}

void ReplugWait(const std::string& path, const Clock& clock, const ReplugWaitHooks& hooks) {
  // Both phases share one deadline: a device gone after 3000 ms has 6999 left to return, and one
  // that never goes leaves the second phase no time.
  const int64_t deadline = clock() + kReplugWaitMs;
  auto waitWhile = [&](ReplugPhase phase, bool present) {
    for (int64_t left = deadline - clock(); hooks.PathExists(path) == present && left >= 1;
         left = deadline - clock()) {
      hooks.ShowCountdown(phase, ReplugCountdownText(left));
      hooks.Pump();
    }
  };
  waitWhile(ReplugPhase::kWaitingToGo, true);
  waitWhile(ReplugPhase::kWaitingToReturn, false);
  hooks.Sleep(100);
}

}  // namespace vekta

// The decisions of the connect dialog, apart from its widgets: what typed text means, how the
// framing menu edits the framing text, which keys the combo boxes take, and the re-plug wait
// for a USB device that goes away and comes back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/clock.h"

namespace vekta {

// The device path the OK button takes: blanks and control characters around it removed.
std::string CleanPortPath(std::string_view text);

// The rate text as a whole number, or 38400 when it is not one.
int RateFromText(std::string_view text);

// The framing text with one field replaced; field 1 data bits, 3 parity, 5 stop bits. A text
// too short for the field is first completed from "8-N-1".
std::string WithFramingField(std::string framing, int field, char value);

enum class ComboKey { kEnter, kTab, kUp, kDown, kOther };
enum class ComboKeyAction { kPassOn, kAccept, kSwallow };
// The combo boxes change only by selection, except the port box while "edit" is checked.
ComboKeyAction ComboBoxKeyAction(ComboKey key, bool typingAllowed);

enum class ReplugPhase { kWaitingToGo, kWaitingToReturn };

// What the re-plug wait shows and how it waits; all injected so that tests need not wait.
struct ReplugWaitHooks {
  std::function<bool(const std::string&)> PathExists;
  std::function<void(ReplugPhase, const std::string&)> ShowCountdown;
  EventPump Pump;
  std::function<void(int ms)> Sleep;
};

inline constexpr int kReplugWaitMs = 9999;

// Four digits of milliseconds left, with leading zeros, then "ms".
std::string ReplugCountdownText(int64_t msLeft);

// Waits up to 9999 ms for the device to go away, then for the rest of that time for it to come
// back, keeping the window alive; then lets the driver settle for 100 ms.
void ReplugWait(const std::string& path, const Clock& clock, const ReplugWaitHooks& hooks);

}  // namespace vekta

// The pure rules of typing: what a key-down produces before anything is sent, how a typed
// letter's case is re-derived, and how the offline loopback writes a key's text on the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "input/virtual_keys.h"

namespace vekta {

struct KeyDownTranslation {
  std::string Text;
  // A consumed key produces no character event and gets no default handling (no focus move on
  // Tab, no menu on F10 or Alt).
  bool Consumed = false;
  std::optional<uint8_t> LastKey;  // empty: LastKey keeps its value
};

KeyDownTranslation TranslateKeyDown(KeyCode key, ShiftState shift);

// Alt-M (Alt alone) opens the command menu at the pointer when the key is released.
constexpr bool OpensCommandMenu(KeyCode key, ShiftState shift) {
  return key == kVkA + ('M' - 'A') && shift == kAlt;
}

// Whether a letter typed now comes out in upper case: Shift XOR Caps Lock.
constexpr bool UpperCaseLetters(bool shiftHeld, bool capsLockOn) {
  return shiftHeld != capsLockOn;
}

// A letter comes out in upper case exactly when upperCase says so; other bytes are unchanged.
uint8_t WithLetterCase(uint8_t c, bool upperCase);

// Key-down text shows invisible single controls in angle brackets; key-up text never does.
enum class EchoForm { KeyDown, KeyUp };

// The bytes the offline loopback puts on the screen for a key's text.
std::string OfflineKeyEcho(std::string_view text, EchoForm form);

// The bytes the offline loopback puts on the screen for one typed character.
std::string OfflineCharEcho(uint8_t c);

}  // namespace vekta

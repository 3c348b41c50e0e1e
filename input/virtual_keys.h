// Our own key codes: the common virtual-key numbering, in which a code names a key on the
// keyboard (the digit row and the letters by their unshifted ASCII value), not the character
// it types. The toolkit adapter translates into these; everything else speaks only them.
#pragma once

#include <cstdint>

namespace vekta {

using KeyCode = uint16_t;

enum VirtualKeys : KeyCode {
  kVkNone = 0,
  kVkBack = 8,
  kVkTab = 9,
  kVkReturn = 13,
  kVkShift = 16,
  kVkControl = 17,
  kVkMenu = 18,     // Alt
  kVkCapital = 20,  // Caps Lock
  kVkEscape = 27,
  kVkSpace = 32,
  kVkPrior = 33,  // Page Up
  kVkNext = 34,   // Page Down
  kVkEnd = 35,
  kVkHome = 36,
  kVkLeft = 37,
  kVkUp = 38,
  kVkRight = 39,
  kVkDown = 40,
  kVkInsert = 45,
  kVkDelete = 46,
  kVk0 = 48,        // the digit keys follow: '1' is 49 ... '9' is 57
  kVkA = 65,        // the letter keys follow: 'Z' is 90
  kVkNumpad0 = 96,  // the keypad digits follow
  kVkF1 = 112,      // the function keys follow: F24 is 135
  kVkF10 = 121,
  kVkScroll = 145,  // Scroll Lock
  kVkOemComma = 188,
  kVkOemPeriod = 190,
};

constexpr bool IsDigitKey(KeyCode key) {
  return key >= kVk0 && key <= kVk0 + 9;
}
constexpr bool IsLetterKey(KeyCode key) {
  return key >= kVkA && key <= kVkA + 25;
}

// The modifiers held with a key or a click.
enum ShiftFlags : uint8_t { kShiftNone = 0, kShift = 1, kAlt = 2, kCtrl = 4 };
using ShiftState = uint8_t;

constexpr bool Holds(ShiftState state, ShiftFlags flag) {
  return (state & flag) != 0;
}

}  // namespace vekta

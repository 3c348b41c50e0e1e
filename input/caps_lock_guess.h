// The Caps Lock state as key events imply it, for platforms that offer no way to ask: a letter
// comes out in upper case exactly when Shift XOR Caps Lock, and the Caps Lock key toggles it.
#pragma once

#include <cstdint>
#include <optional>

#include "input/virtual_keys.h"

namespace vekta {

class CapsLockGuess {
 public:
  // A key press with the character it typed, if any.
  void KeyPressed(KeyCode key, ShiftState shift, std::optional<uint8_t> typed);
  bool On() const { return on_; }

 private:
  bool on_ = false;
};

}  // namespace vekta

#include "input/caps_lock_guess.h"

namespace vekta {

void CapsLockGuess::KeyPressed(KeyCode key, ShiftState shift, std::optional<uint8_t> typed) {
  if (key == kVkCapital) on_ = !on_;
  if (!typed) return;
  const uint8_t c = *typed;
  const bool upper = c >= 'A' && c <= 'Z';
  const bool lower = c >= 'a' && c <= 'z';
  // A typed letter tells the truth; it corrects any toggle missed while the window was away.
  if (upper || lower) on_ = upper != Holds(shift, kShift);
}

}  // namespace vekta

/*
 * Holds a command back by pumping events and rechecking the Enter key's state after each round.
 */
#include "input/enter_release.h"

namespace vekta {

bool EnterRelease::Wait(const EventPump& pump, const KeyDownQuery& keyDownNow) {
  const int64_t start = clock_();
  do {
    // Tested before pumping, so once the program is ending no event is pumped.
    if (ending_) break;
    pump();
  } while (StillHeld(keyDownNow) && clock_() - start < kMaxWaitMs);
  return !ending_;
}

bool EnterRelease::StillHeld(const KeyDownQuery& keyDownNow) {
  if (ending_ || !down_) return false;
  const std::optional<bool> platform = keyDownNow();
  if (platform ? !*platform : releaseMayBeLost_) down_ = false;
  return down_;
}

}  // namespace vekta

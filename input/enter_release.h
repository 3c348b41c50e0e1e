// When a command chosen with Enter may act: once that key is up, so that its release reaches
// neither the terminal nor the dialog the command opens. A release can be lost (a modal box or
// another window takes it), so where the platform can tell, its own key state decides; where
// it cannot, a modal box opening or the application losing the keyboard counts as the release. No
// wait lasts longer than a second, and a wait ends at once when the program does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "base/clock.h"

namespace vekta {

class EnterRelease {
 public:
  static constexpr int64_t kMaxWaitMs = 1000;

  // Whether the platform reports the key down right now; empty where it cannot tell.
  using KeyDownQuery = std::function<std::optional<bool>()>;

  explicit EnterRelease(Clock clock) : clock_(std::move(clock)) {}

  void Pressed() {
    down_ = true;
    releaseMayBeLost_ = false;
  }
  void Released() { down_ = false; }
  // The release may go elsewhere: a modal box opened, or the application lost the keyboard.
  void ReleaseMayBeLost() { releaseMayBeLost_ = true; }
  // The program is ending: every wait returns, and none starts again.
  void ProgramEnding() { ending_ = true; }

  bool Down() const { return down_; }
  bool Ending() const { return ending_; }

  // Pumps events at least once, then until the key is up, a second has passed or the program
  // ends; false when the program is ending, so the command does nothing more.
  bool Wait(const EventPump& pump, const KeyDownQuery& keyDownNow);

 private:
  bool StillHeld(const KeyDownQuery& keyDownNow);

  Clock clock_;
  bool down_ = false;
  bool releaseMayBeLost_ = false;
  bool ending_ = false;
};

}  // namespace vekta

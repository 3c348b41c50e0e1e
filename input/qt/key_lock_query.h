// Shift and Caps Lock as they are right now, for the letter case of typed characters and the
// colour of the cursor block. Qt cannot report Caps Lock: on X11 the keyboard's own indicator
// is read; elsewhere (Wayland, offscreen) the state is what the last key events imply.
#pragma once

#include <optional>

#include "input/caps_lock_guess.h"
#include "input/key_translation.h"
#include "input/qt/qt_input_events.h"

namespace vekta {

class KeyLockQuery {
 public:
  // Every key press passes here, so that the guess stays current.
  void Observe(const KeyStroke& stroke) {
    guess_.KeyPressed(stroke.Key, stroke.Shift, stroke.Character);
  }

  bool ShiftHeld() const;
  bool CapsLockOn();
  bool LettersUpperCase() { return UpperCaseLetters(ShiftHeld(), CapsLockOn()); }

 private:
  CapsLockGuess guess_;
  std::optional<unsigned long> capsLockAtom_;  // the X11 atom naming the indicator, looked up once
};

}  // namespace vekta

// Shift and Caps Lock as they are right now, for the letter case of typed characters and the
// colour of the cursor block. Qt cannot report Caps Lock: on X11 the server's keyboard state is
// followed; elsewhere (Wayland, offscreen) the state is what the last key events imply.
#pragma once

#include <memory>

#include "input/caps_lock_guess.h"
#include "input/key_translation.h"
#include "input/qt/qt_input_events.h"
#include "input/qt/x11_modifier_watch.h"

namespace vekta {

class KeyLockQuery {
 public:
  // Made once the application exists.
  KeyLockQuery() : x11_(X11ModifierWatch::Start()) {}

  // Every key press passes here, so that the guess stays current.
  void Observe(const KeyStroke& stroke) {
    guess_.KeyPressed(stroke.Key, stroke.Shift, stroke.Character);
  }

  bool ShiftHeld() const;
  bool CapsLockOn() const { return x11_ ? x11_->CapsLockOn() : guess_.On(); }
  bool LettersUpperCase() const { return UpperCaseLetters(ShiftHeld(), CapsLockOn()); }

 private:
  CapsLockGuess guess_;
  std::unique_ptr<X11ModifierWatch> x11_;
};

}  // namespace vekta

#include "input/qt/key_lock_query.h"

#include <QGuiApplication>

#include "input/qt/x11_keyboard.h"

// After Qt: Xlib defines macros (KeyPress, None, Bool...) that clash with Qt's names.
#include <X11/XKBlib.h>

namespace vekta {

bool KeyLockQuery::ShiftHeld() const {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool KeyLockQuery::CapsLockOn() {
  Display* display = X11Display();
  if (display == nullptr) return guess_.On();
  if (!capsLockAtom_) capsLockAtom_ = XInternAtom(display, "Caps Lock", True);
  Bool on = False;
  const bool known = *capsLockAtom_ != None &&
                     XkbGetNamedIndicator(display, *capsLockAtom_, nullptr, &on, nullptr, nullptr);
  return known ? on != False : guess_.On();
}

}  // namespace vekta

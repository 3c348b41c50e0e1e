/*
 * Reads Shift from the X11 watch if one started, otherwise from Qt.
 */
#include "input/qt/key_lock_query.h"

#include <QGuiApplication>

namespace vekta {

bool KeyLockQuery::ShiftHeld() const {
  return x11_ ? x11_->ShiftHeld()
              : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

}  // namespace vekta

// Qt's key, mouse and wheel events in the core's terms.
#pragma once

#include <QKeyEvent>
#include <optional>

#include "input/mouse_input.h"
#include "input/virtual_keys.h"

namespace vekta {

struct KeyStroke {
  KeyCode Key = kVkNone;  // kVkNone for keys the core has no code for
  ShiftState Shift = kShiftNone;
  // The single ASCII byte the key types; empty for none, and for text beyond 7-bit ASCII,
  // which this path does not handle.
  std::optional<uint8_t> Character;
};

KeyStroke KeyStrokeOf(const QKeyEvent& event);
ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
MouseButton MouseButtonOf(Qt::MouseButton button);

}  // namespace vekta

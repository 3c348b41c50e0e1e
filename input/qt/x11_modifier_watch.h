// Shift and Caps Lock as the X server has them, without asking it each time. The state is asked
// once; after that the keyboard extension's state events keep it, which the server sends on every
// change of modifiers whichever window has the focus. The window wants the state on every beat
// of its tick for its cursor colour, and each question would be a round trip to the server.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <memory>

namespace vekta {

class X11ModifierWatch final : public QAbstractNativeEventFilter {
 public:
  // Null where there is no X server, or it has no keyboard extension.
  // The filter is taken off the application when the watch goes.
  static std::unique_ptr<X11ModifierWatch> Start();

  bool ShiftHeld() const;
  bool CapsLockOn() const;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  X11ModifierWatch(int eventBase, uint8_t modifiers);

  int eventBase_;      // the keyboard extension's first event code
  uint8_t modifiers_;  // the effective modifiers, as the core protocol's mask
};

}  // namespace vekta

#include "input/qt/x11_modifier_watch.h"

#include <QByteArray>
#include <QCoreApplication>

#include "input/qt/x11_keyboard.h"

// After Qt: Xlib defines macros (KeyPress, None, Bool...) that clash with Qt's names.
#include <X11/XKBlib.h>

namespace vekta {
namespace {

// Where a state event carries what is read here, in the keyboard extension's protocol: the
// event's kind within the extension, and the effective modifiers.
constexpr int kKindByte = 1;
constexpr int kModifiersByte = 9;

}  // namespace

std::unique_ptr<X11ModifierWatch> X11ModifierWatch::Start() {
  Display* display = X11Display();
  if (display == nullptr) return nullptr;
  int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)) return nullptr;
  // The toolkit shares this connection and reads its events, so they pass the filter below.
  if (!XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbModifierStateMask,
                             XkbModifierStateMask)) {
    return nullptr;
  }
  // Asked after the events are chosen, so that no change falls between the two.
  XkbStateRec state{};
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return nullptr;
  std::unique_ptr<X11ModifierWatch> watch(new X11ModifierWatch(eventBase, state.mods));
  QCoreApplication::instance()->installNativeEventFilter(watch.get());
  return watch;
}

X11ModifierWatch::X11ModifierWatch(int eventBase, uint8_t modifiers)
    : eventBase_(eventBase), modifiers_(modifiers) {}

bool X11ModifierWatch::ShiftHeld() const {
  return (modifiers_ & ShiftMask) != 0;
}

bool X11ModifierWatch::CapsLockOn() const {
  return (modifiers_ & LockMask) != 0;
}

bool X11ModifierWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* bytes = static_cast<const uint8_t*>(message);
  // With the code's top bit set, another client sent the event: only the server's own count.
  if (bytes[0] == eventBase_ && bytes[kKindByte] == XkbStateNotify) {
    modifiers_ = bytes[kModifiersByte];
  }
  return false;  // the toolkit keeps its own keyboard state from the same events
}

}  // namespace vekta

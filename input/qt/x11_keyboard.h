// The X server's view of the keyboard, for what key events cannot tell. Empty answers where
// the platform is not X11 (Wayland, offscreen).
#pragma once

#include <optional>

using Display = struct _XDisplay;

namespace vekta {

// The application's connection to the X server; null where there is none.
Display* X11Display();

// Whether Return or keypad Enter is down on the server right now.
std::optional<bool> X11EnterKeyDown();

}  // namespace vekta

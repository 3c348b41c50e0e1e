#include "input/qt/x11_keyboard.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

// After Qt: Xlib defines macros (KeyPress, None, Bool...) that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace vekta {
namespace {

bool KeyDown(const char (&keymap)[32], Display* display, KeySym symbol) {
  const ::KeyCode code = XKeysymToKeycode(display, symbol);
  return code != 0 && (keymap[code / 8] & (1 << (code % 8))) != 0;
}

}  // namespace

Display* X11Display() {
  auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Under the offscreen platform the interface exists but has no display.
  return x11 == nullptr ? nullptr : x11->display();
}

std::optional<bool> X11EnterKeyDown() {
  Display* display = X11Display();
  if (display == nullptr) return std::nullopt;
  char keymap[32] = {};
  XQueryKeymap(display, keymap);
  return KeyDown(keymap, display, XK_Return) || KeyDown(keymap, display, XK_KP_Enter);
}

}  // namespace vekta

#include <cstdio>

#include <QApplication>

#include "app/qt/main_window.h"

namespace {

// Without any display Qt aborts with a long message; say it in one line instead.
bool DisplayAvailable() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "vektalink: no display found (DISPLAY and WAYLAND_DISPLAY are not set)\n");
    return 1;
  }
  QApplication app(argc, argv);
  vekta::MainWindow window;
  window.show();
  // A desktop activates a new window by itself; a bare X server (a kiosk, a test) does not.
  window.activateWindow();
  return QApplication::exec();
}

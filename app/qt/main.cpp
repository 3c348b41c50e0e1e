#include <cstdio>

#include <QApplication>
#include <QStringList>

#include "app/qt/main_window.h"

namespace {

// Without any display Qt aborts with a long message; say it in one line instead.
bool DisplayAvailable() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// --port PATH [--rate N] connects at start, as for a demo session: the port is not
// remembered, so the next start still offers the user's own device.
void ConnectGivenPort(vekta::Terminal& t, const QStringList& args) {
  const qsizetype port = args.indexOf(QStringLiteral("--port"));
  if (port < 0 || port + 1 >= args.size()) return;
  const qsizetype rate = args.indexOf(QStringLiteral("--rate"));
  const int baud = rate > 0 && rate + 1 < args.size() ? args[rate + 1].toInt() : 115200;
  const vekta::PortSettings remembered = t.Link.RememberedPort();
  t.Port.OpenPort(args[port + 1].toStdString(), baud, 8, 0, 1);
  t.Port.ChangeModemLines(vekta::kLineDtr, true);
  t.Link.SetRememberedPort(remembered);
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "vektalink: no display found (DISPLAY and WAYLAND_DISPLAY are not set)\n");
    return 1;
  }
  QApplication app(argc, argv);
  vekta::MainWindow window;
  ConnectGivenPort(window.State(), QApplication::arguments());
  window.show();
  // A desktop activates a new window by itself; a bare X server (a kiosk, a test) does not.
  window.activateWindow();
  return QApplication::exec();
}

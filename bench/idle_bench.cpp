// What the program costs while nothing happens: the window with its three threads, connected to
// a pseudo-terminal that stays silent, for some seconds (60 unless the first argument says
// otherwise); prints the process's CPU time as a share of one core.
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/qt/main_window.h"
#include "tests/support/fresh_settings.h"
#include "tests/support/pseudo_terminal.h"

namespace {

// utime + stime of this process, in clock ticks.
long CpuTicks() {
  std::ifstream in("/proc/self/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), {}};
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;  // state .. cmajflt
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return utime + stime;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  vekta::testing::StartWithoutSettings();  // the user's settings are neither read nor written
  QApplication app(argc, argv);
  vekta::testing::PseudoTerminal board;
  vekta::MainWindow window;
  window.show();
  window.OnApplicationActivated();  // the timers start, as at the first activation
  window.State().Port.OpenPort(board.Path, 115200, 8, 0, 1);
  long start = 0;
  QTimer::singleShot(1000, [&] { start = CpuTicks(); });  // after start-up
  QTimer::singleShot(1000 + seconds * 1000, [&] { app.quit(); });
  app.exec();
  const double cpu = double(CpuTicks() - start) / sysconf(_SC_CLK_TCK);
  std::printf(
      "idle, connected to a silent pseudo-terminal: %.2f s of CPU in %d s = %.2f %% of one "
      "core\n",
      cpu, seconds, 100.0 * cpu / seconds);
  return 0;
}

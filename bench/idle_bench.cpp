// What the program costs while nothing happens: the window with its three threads, connected to
// a pseudo-terminal that stays silent, for some seconds in its first minute (55 unless an argument
// says otherwise, at most 59) and as long again after it; prints the process's CPU time as a share
// of one core. The window runs on the offscreen platform, or with --x11 on a private X server, as
// on a desktop, where each repaint also talks to the server.
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "app/qt/main_window.h"
#include "tests/support/fresh_settings.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/xvfb.h"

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
  int seconds = 55;
  bool x11 = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--x11") {
      x11 = true;
    } else {
      seconds = std::clamp(std::atoi(argv[i]), 1, 59);
    }
  }
  std::unique_ptr<vekta::testing::Xvfb> server;
  if (x11) {
    server = std::make_unique<vekta::testing::Xvfb>();
    if (!vekta::testing::UseServer(*server)) return 1;
  }
  vekta::testing::StartWithoutSettings();  // the user's settings are neither read nor written
  QApplication app(argc, argv);
  vekta::testing::PseudoTerminal board;
  vekta::MainWindow window;
  window.show();
  window.OnApplicationActivated();  // the timers start, as at the first activation
  window.State().Port.OpenPort(board.Path, 115200, 8, 0, 1);
  // The status line shows tenths of a second for a minute after the last byte, then seconds:
  // one span is measured in the first minute, one as long after it.
  const int spanStarts[] = {1000, 61'000};
  long marks[2][2] = {};
  for (int i = 0; i < 2; ++i) {
    for (int end = 0; end < 2; ++end) {
      QTimer::singleShot(spanStarts[i] + end * seconds * 1000,
                         [&marks, i, end] { marks[i][end] = CpuTicks(); });
    }
  }
  QTimer::singleShot(spanStarts[1] + seconds * 1000, [&] { app.quit(); });
  app.exec();
  const char* names[] = {"in the first minute", "after the first minute"};
  for (int i = 0; i < 2; ++i) {
    const double cpu = double(marks[i][1] - marks[i][0]) / sysconf(_SC_CLK_TCK);
    std::printf(
        "idle on %s, connected to a silent pseudo-terminal, %s: %.2f s of CPU in %d s = %.2f %% "
        "of one core\n",
        x11 ? "X" : "the offscreen platform", names[i], cpu, seconds, 100.0 * cpu / seconds);
  }
  return 0;
}

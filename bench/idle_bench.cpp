// What the program costs while nothing happens: the window with its three threads, connected to
// a pseudo-terminal that stays silent, for some seconds in its first minute (55 unless an argument
// says otherwise, at most 59) and as long again after it; prints the process's CPU time as a share
// of one core, and how each thread took its share: its CPU time and how often it woke. The window
// runs on the offscreen platform, or with --x11 on a private X server, as on a desktop, where each
// repaint also talks to the server.
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/qt/main_window.h"
#include "tests/support/fresh_settings.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/xvfb.h"

namespace {

// The CPU clock counts nanoseconds; the kernel's tick accounts in hundredths of a second, which in
// an idle minute is a few ticks.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct ThreadUse {
  std::string Name;
  double CpuSeconds = 0;
  long Runs = 0;  // times it was put on a CPU: one for each wake-up, and for each preemption
};

// Every thread of the process by id, from the scheduler's own counts.
std::map<int, ThreadUse> Threads() {
  std::map<int, ThreadUse> threads;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return threads;
  while (const dirent* entry = readdir(tasks)) {
    const int tid = std::atoi(entry->d_name);
    if (tid == 0) continue;
    const std::string dir = "/proc/self/task/" + std::to_string(tid) + "/";
    ThreadUse use;
    use.Name = ReadFile(dir + "comm");
    if (!use.Name.empty() && use.Name.back() == '\n') use.Name.pop_back();
    std::istringstream stat(ReadFile(dir + "schedstat"));
    long long onCpu = 0, waiting = 0;
    stat >> onCpu >> waiting >> use.Runs;
    use.CpuSeconds = double(onCpu) / 1e9;
    threads[tid] = use;
  }
  closedir(tasks);
  return threads;
}

// utime + stime of another process, in seconds; the kernel keeps these in its ticks.
double ProcessCpuSeconds(pid_t pid) {
  if (pid <= 0) return 0;
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return 0;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;  // state .. cmajflt
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

struct Mark {
  double Cpu = 0;
  std::map<int, ThreadUse> Threads;
  double ServerCpu = 0;
};

Mark Take(pid_t server) {
  return {CpuSeconds(), Threads(), ProcessCpuSeconds(server)};
}

void Report(const char* platform, const char* span, int seconds, const Mark& from, const Mark& to) {
  const double cpu = to.Cpu - from.Cpu;
  std::printf(
      "idle on %s, connected to a silent pseudo-terminal, %s: %.4f s of CPU in %d s = %.3f %% "
      "of one core\n",
      platform, span, cpu, seconds, 100.0 * cpu / seconds);
  for (const auto& [tid, use] : to.Threads) {
    const auto before = from.Threads.find(tid);
    const ThreadUse start = before == from.Threads.end() ? ThreadUse{} : before->second;
    std::printf("  thread %-16s %7.3f %% of one core, %6.1f runs a second\n", use.Name.c_str(),
                100.0 * (use.CpuSeconds - start.CpuSeconds) / seconds,
                double(use.Runs - start.Runs) / seconds);
  }
}

// What each repaint costs the X server too, which a desktop pays for as well.
void ReportServer(int seconds, const Mark& from, const Mark& to) {
  std::printf("  the X server: %.3f %% of one core\n",
              100.0 * (to.ServerCpu - from.ServerCpu) / seconds);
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
  Mark marks[2][2];
  for (int i = 0; i < 2; ++i) {
    for (int end = 0; end < 2; ++end) {
      QTimer::singleShot(spanStarts[i] + end * seconds * 1000,
                         [&, i, end] { marks[i][end] = Take(server ? server->Pid() : 0); });
    }
  }
  QTimer::singleShot(spanStarts[1] + seconds * 1000, [&] { app.quit(); });
  app.exec();
  const char* names[] = {"in the first minute", "after the first minute"};
  for (int i = 0; i < 2; ++i) {
    Report(x11 ? "X" : "the offscreen platform", names[i], seconds, marks[i][0], marks[i][1]);
    if (x11) ReportServer(seconds, marks[i][0], marks[i][1]);
  }
  return 0;
}

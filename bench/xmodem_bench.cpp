// Time to load a 64 KiB program into a board and to save it back, through the terminal core on a
// pseudo-terminal against lrzsz behind the board's prompt (from the key's release to the end of
// the transfer), beside the same file moved from sx to rx over a pseudo-terminal. lrzsz talks
// over a relay on both, as in the tests. Median of 5 runs each.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/lrzsz_process.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/transfer_rig.h"
#include "tests/support/xmodem_board.h"

namespace vekta {
namespace {

using Steady = std::chrono::steady_clock;
using namespace testing;

constexpr int kRuns = 5;
constexpr int kProgramBytes = 65536;

// Lines of 16 bytes ended by CR LF: the file loads and saves unchanged but for the CR LF the
// save appends after sx's whole blocks.
std::string Program() {
  std::string program;
  for (int line = 10000; program.size() < kProgramBytes; ++line) {
    program += std::to_string(line) + " REM " + std::to_string(line) + "\r\n";
  }
  return program;
}

double Seconds(Steady::time_point since) {
  return std::chrono::duration<double>(Steady::now() - since).count();
}

// Seconds of one transfer through the terminal, or a negative figure when it failed.
double ThroughTheTerminal(bool load, const std::string& program) {
  PseudoTerminal pty;
  TempFolder files;
  TransferRig rig;
  if (!pty.Ok() || !rig.Open(pty.Path)) return -1;
  XmodemBoard board(pty.Master());
  WriteFileBytes(files.Path() / "program.bas", program);
  board.HoldProgram(program);
  rig.View.LoadPath = files / "program.bas";
  rig.View.SavePath = files / "saved.bas";
  const auto start = Steady::now();
  load ? rig.PressLoad() : rig.PressSave();
  const bool completed = rig.RunTransfer(120000) == xmodem::End::Completed;
  const double seconds = Seconds(start);
  return completed && board.WaitForTransfer() == 0 ? seconds : -1;
}

double LrzszToLrzsz(const std::string& program) {
  PseudoTerminal pty;
  TempFolder files;
  const int slave = ::open(pty.Path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (!pty.Ok() || slave < 0) return -1;
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slave, TCSANOW, &raw);
  WriteFileBytes(files.Path() / "program.bas", program);
  const auto start = Steady::now();
  LrzszProcess rx({"rx", "-q", "-b", "-y", "received.bas"}, pty.Master(), files.Path());
  LrzszProcess sx({"sx", "-q", "-b", "program.bas"}, slave, files.Path());
  const bool moved = sx.Wait(120000) == 0 && rx.Wait(120000) == 0;
  const double seconds = Seconds(start);
  ::close(slave);
  return moved ? seconds : -1;
}

// The median of the runs, or a negative figure when any failed.
double Median(const std::function<double()>& run) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) times.push_back(run());
  std::sort(times.begin(), times.end());
  return times.front() < 0 ? -1 : times[kRuns / 2];
}

void Print(const char* what, double seconds) {
  if (seconds < 0) {
    std::printf("%-34s failed\n", what);
    return;
  }
  std::printf("%-34s %7.3f s %8.1f KiB/s\n", what, seconds, kProgramBytes / 1024.0 / seconds);
}

int Run() {
  const std::string program = Program();
  const double load = Median([&] { return ThroughTheTerminal(true, program); });
  const double save = Median([&] { return ThroughTheTerminal(false, program); });
  const double lrzsz = Median([&] { return LrzszToLrzsz(program); });
  std::printf("64 KiB program, median of %d runs\n", kRuns);
  Print("load through the terminal (rx)", load);
  Print("save through the terminal (sx)", save);
  Print("lrzsz to lrzsz (sx to rx)", lrzsz);
  if (load < 0 || save < 0 || lrzsz <= 0) return 1;
  std::printf("load / lrzsz %.2f, save / lrzsz %.2f\n", load / lrzsz, save / lrzsz);
  return 0;
}

}  // namespace
}  // namespace vekta

int main() {
  return vekta::Run();
}

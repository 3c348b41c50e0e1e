// Our window against the terminals a user would pick instead, side by side in one run: each
// receives the same four streams through a pseudo-terminal, interleaved run by run, and sits on a
// silent one to show what it costs while nothing happens. The first terminal is the one the
// others are compared with. "taken" stops the clock once the device holds no unread byte;
// "answered" once the terminal has replied to a cursor report asked for after the stream, so
// that what it had taken but not yet interpreted counts too. Not a test: it needs the peers
// installed and takes minutes.
//
//   peer_terminals_bench [--bytes N] [--runs N] [--idle-seconds N] [--terminal "NAME=COMMAND"]...
//
// In a COMMAND the word PTS stands for the device's path. Without --terminal: our window, picocom
// inside st and inside xterm, and gtkterm; a peer that is not installed is skipped.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/board_pty.h"
#include "bench/pipeline_streams.h"
#include "bench/terminal_process.h"
#include "tests/support/xvfb.h"

namespace vekta::bench {
namespace {

struct TerminalCommand {
  std::string name;
  std::vector<std::string> words;  // PTS in place of the device
};

struct Workload {
  const char* name;
  std::string bytes;
};

// A stream cut to its size may end inside an escape sequence, which would swallow the cursor
// report asked for after it; it ends before its last sequence instead.
std::string Whole(std::string stream) {
  const size_t last = stream.rfind('\x1b');
  if (last != std::string::npos) stream.resize(last);
  return stream;
}

struct Options {
  size_t bytes = 8u << 20;
  int runs = 3;
  int idleSeconds = 20;
  double limitSeconds = 120;
  std::vector<TerminalCommand> terminals;
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  return {std::istream_iterator<std::string>(in), {}};
}

TerminalCommand Parse(const std::string& given) {
  const size_t equals = given.find('=');
  return {given.substr(0, equals), Words(given.substr(equals + 1))};
}

std::vector<TerminalCommand> DefaultTerminals() {
  return {
      {"vektalink", {VEKTA_WINDOW_PROGRAM, "--port", "PTS"}},
      Parse("picocom in st=st -e picocom -q -b 115200 PTS"),
      Parse("picocom in xterm=xterm -e picocom -q -b 115200 PTS"),
      Parse("gtkterm=gtkterm -p PTS -s 115200"),
  };
}

Options ReadOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--bytes") o.bytes = std::stoul(value);
    if (flag == "--runs") o.runs = std::stoi(value);
    if (flag == "--idle-seconds") o.idleSeconds = std::stoi(value);
    if (flag == "--terminal") o.terminals.push_back(Parse(value));
  }
  if (o.terminals.empty()) o.terminals = DefaultTerminals();
  return o;
}

// The terminal itself and the program it is told to run with -e.
bool AllInstalled(const TerminalCommand& t) {
  const auto e = std::find(t.words.begin(), t.words.end(), "-e");
  return !t.words.empty() && Installed(t.words[0]) && (e + 1 >= t.words.end() || Installed(e[1]));
}

std::vector<std::string> OnDevice(const TerminalCommand& t, const std::string& path) {
  std::vector<std::string> argv = t.words;
  std::replace(argv.begin(), argv.end(), std::string("PTS"), path);
  return argv;
}

// Until the terminal has opened the device and set the line up (or, if it leaves the line as it
// found it, two seconds on), then half a second for its window to be shown.
bool WaitUntilReady(const BoardPty& board, const TerminalProcess& t) {
  auto waitFor = [&](auto done, int ms) {
    for (int waited = 0; waited < ms && !done() && t.Running(); waited += 20) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  };
  if (!waitFor([&] { return t.HasOpen(board.Path()); }, 15000)) return false;
  waitFor([&] { return board.SetUp(); }, 2000);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return t.Running();
}

const char kNeverOpened[] = "never opened the device";

// MB/s, 0 where there is no figure.
struct Figures {
  double taken = 0;
  double answered = 0;
  std::string trouble;

  void KeepBest(const Figures& run) {
    taken = std::max(taken, run.taken);
    answered = std::max(answered, run.answered);
    if (!run.trouble.empty()) trouble = run.trouble;
  }
};

Figures Flooded(BoardPty& board, const TerminalProcess& process, const Workload& w,
                double limitSeconds) {
  const FloodTimes times = board.Flood(w.bytes, limitSeconds, [&] { return process.Running(); });
  if (times.takenSeconds < 0) {
    return {0, 0, process.Running() ? "too slow" : "ended during the stream"};
  }
  const double mb = static_cast<double>(w.bytes.size()) / 1e6;
  return {mb / times.takenSeconds, times.answeredSeconds > 0 ? mb / times.answeredSeconds : 0,
          times.answeredSeconds > 0 ? "" : "no answer to the cursor report"};
}

// Now and then picocom ends at once inside st on a loaded machine; a second start settles it.
Figures Measure(const TerminalCommand& t, const Workload& w, double limitSeconds) {
  for (int start = 0; start < 2; ++start) {
    BoardPty board;
    TerminalProcess process(OnDevice(t, board.Path()));
    if (WaitUntilReady(board, process)) return Flooded(board, process, w, limitSeconds);
  }
  return {0, 0, kNeverOpened};
}

double IdleCpuPercent(const TerminalCommand& t, int seconds) {
  BoardPty board;
  TerminalProcess process(OnDevice(t, board.Path()));
  if (!WaitUntilReady(board, process)) return -1;
  const long before = process.CpuTicks();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const long spent = process.CpuTicks() - before;
  return 100.0 * static_cast<double>(spent) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

std::string Figure(double mbs) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", mbs);
  return mbs > 0 ? text : "-";
}

void PrintTable(const std::vector<Workload>& workloads,
                const std::vector<TerminalCommand>& terminals,
                const std::vector<std::vector<Figures>>& best) {
  std::printf("\n%-15s %-18s %12s %14s %12s\n", "workload", "terminal", "taken MB/s",
              "answered MB/s", "ours/this");
  for (size_t w = 0; w < workloads.size(); ++w) {
    for (size_t t = 0; t < terminals.size(); ++t) {
      const Figures& b = best[w][t];
      const double ratio = b.taken > 0 ? best[w][0].taken / b.taken : 0;
      std::printf("%-15s %-18s %12s %14s %12s  %s\n", workloads[w].name, terminals[t].name.c_str(),
                  Figure(b.taken).c_str(), Figure(b.answered).c_str(), Figure(ratio).c_str(),
                  b.trouble.c_str());
    }
  }
}

// All terminals for run 1, then all for run 2 ..., so that what else the machine does falls on
// all of them alike.
std::vector<std::vector<Figures>> Interleaved(const Options& o,
                                              const std::vector<Workload>& workloads,
                                              std::vector<int>& neverOpened) {
  std::vector<std::vector<Figures>> best(workloads.size(),
                                         std::vector<Figures>(o.terminals.size()));
  for (int run = 1; run <= o.runs; ++run) {
    for (size_t w = 0; w < workloads.size(); ++w) {
      for (size_t t = 0; t < o.terminals.size(); ++t) {
        // One that twice in a row did not get as far as the device will not this time either.
        const Figures f = neverOpened[t] >= 2
                              ? Figures{0, 0, kNeverOpened}
                              : Measure(o.terminals[t], workloads[w], o.limitSeconds);
        neverOpened[t] = f.trouble == kNeverOpened ? neverOpened[t] + 1 : 0;
        best[w][t].KeepBest(f);
        std::printf("run %d %-15s %-18s %s %s %s\n", run, workloads[w].name,
                    o.terminals[t].name.c_str(), Figure(f.taken).c_str(),
                    Figure(f.answered).c_str(), f.trouble.c_str());
        std::fflush(stdout);
      }
    }
  }
  return best;
}

// The terminals keep their settings out of the user's home, and Qt draws on the X server.
std::string PrivateHome() {
  char dir[] = "/tmp/vekta-peers-XXXXXX";
  if (::mkdtemp(dir) == nullptr) return {};
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
    ::setenv(name, dir, 1);
  }
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  return dir;
}

int Main(int argc, char** argv) {
  Options o = ReadOptions(argc, argv);
  std::puts("cutecom: left out, it cannot be told the port on its command line");
  std::erase_if(o.terminals, [](const TerminalCommand& t) {
    if (AllInstalled(t)) return false;
    std::printf("%s: skipped, not installed\n", t.name.c_str());
    return true;
  });
  std::unique_ptr<testing::Xvfb> server;
  if (std::getenv("DISPLAY") == nullptr) {
    server = std::make_unique<testing::Xvfb>();
    if (!testing::UseServer(*server)) return 1;
  }
  const std::string home = PrivateHome();
  AdoptOrphans();
  const StreamShape shape{o.bytes};
  const std::vector<Workload> workloads = {{"plain text", Whole(PlainTextStream(shape))},
                                           {"editor redraws", Whole(EditorStream(shape))},
                                           {"colour storm", Whole(ColourStream(shape))},
                                           {"scroll region", Whole(ScrollRegionStream(shape))}};
  std::printf("%zu bytes a stream, %d runs, best of them; load %s\n", o.bytes, o.runs,
              Load().c_str());
  std::vector<int> neverOpened(o.terminals.size());
  PrintTable(workloads, o.terminals, Interleaved(o, workloads, neverOpened));
  for (size_t t = 0; t < o.terminals.size() && o.idleSeconds > 0; ++t) {
    if (neverOpened[t] >= 2) continue;
    std::printf("idle on a silent device for %d s: %-18s %.2f %% of one core\n", o.idleSeconds,
                o.terminals[t].name.c_str(), IdleCpuPercent(o.terminals[t], o.idleSeconds));
    std::fflush(stdout);
  }
  std::printf("load %s\n", Load().c_str());
  if (!home.empty()) std::filesystem::remove_all(home);
  return 0;
}

}  // namespace
}  // namespace vekta::bench

int main(int argc, char** argv) {
  return vekta::bench::Main(argc, argv);
}

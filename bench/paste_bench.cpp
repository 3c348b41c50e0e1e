// Lines per second of a 500-line program pasted into a board at its prompt, over a
// pseudo-terminal: the board echoes every byte (LF after CR), so the paste runs in fast mode,
// each line waiting for the echo of the one before. Includes the first second, which every
// paste spends in slow mode.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/terminal.h"
#include "tests/support/core_fakes.h"
#include "tests/support/echoing_board.h"
#include "tests/support/pseudo_terminal.h"
#include "tools/headless/port_session.h"

namespace vekta {
namespace {

constexpr int kLines = 500;

int Run() {
  testing::PseudoTerminal board;
  if (!board.Ok()) return 1;
  std::string program;
  for (int line = 1; line <= kLines; ++line) {
    program += std::to_string(line * 10) + " PRINT \"LINE " + std::to_string(line) + "\"\n";
  }
  const auto path = std::filesystem::temp_directory_path() /
                    ("vekta-paste-bench-" + std::to_string(::getpid()) + ".bas");
  std::ofstream(path, std::ios::binary) << program;

  testing::BlockRasterizer rasterizer;
  std::function<void()> pump = [] {};
  Terminal terminal(
      SteadyClockMs, [&] { pump(); }, rasterizer);
  terminal.ApplyGeometry({80, 24, 8, 16});
  const volatile std::sig_atomic_t never = 0;
  PortSession session(terminal, never);
  pump = [&] { session.Pump(); };
  HeadlessOptions options;
  options.Port = board.Path;
  options.Baud = 115200;
  options.Paste = path.string();

  testing::EchoingBoard echo(board.Master());
  const PortSessionResult result = session.Run(options, program);
  std::filesystem::remove(path);
  if (!result.Error.empty() || !result.Failure.empty()) {
    std::fprintf(stderr, "paste_bench: %s%s\n", result.Error.c_str(), result.Failure.c_str());
    return 1;
  }
  std::printf("paste %d lines, %zu bytes in %.3f s: %.0f lines/s\n", kLines, echo.Received().size(),
              echo.Seconds(), kLines / echo.Seconds());
  return 0;
}

}  // namespace
}  // namespace vekta

int main() {
  return vekta::Run();
}

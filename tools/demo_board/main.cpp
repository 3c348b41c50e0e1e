// vektalink-demo-board: a BASIC board on a pseudo-terminal, so that the terminal can be tried
// (and tested) without hardware.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/demo_board/board_session.h"
#include "tools/demo_board/demo_options.h"

namespace {

std::atomic<bool> stop{false};

void Stop(int) {
  stop = true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "vektalink-demo-board: %s\n", message.c_str());
  return 1;
}

// The board keeps the device open itself: a terminal that disconnects and connects again
// finds the board still at its prompt, and nothing is echoed before it sets the line up.
int Serve(const vekta::DemoOptions& options) {
  int master = -1, slave = -1;
  char name[128] = {};
  termios raw{};
  ::cfmakeraw(&raw);
  if (::openpty(&master, &slave, name, &raw, nullptr) != 0) {
    return Fail(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
  }
  if (!options.Link.empty()) {
    std::error_code ignored;
    std::filesystem::remove(options.Link, ignored);
    std::error_code error;
    std::filesystem::create_symlink(name, options.Link, error);
    if (error) return Fail("cannot make the link " + options.Link + ": " + error.message());
  }
  std::printf("%s\n", name);
  std::fflush(stdout);
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::signal(SIGALRM, Stop);
  if (options.HangUpAfterSeconds > 0) ::alarm(static_cast<unsigned>(options.HangUpAfterSeconds));
  vekta::BoardSession(master, stop, options.Faults).Run();
  ::close(slave);
  ::close(master);
  if (!options.Link.empty()) std::filesystem::remove(options.Link);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options =
      vekta::ParseDemoOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "vektalink-demo-board: %s\n", error.c_str());
    return 2;
  }
  if (options->Help) {
    std::fputs(vekta::kDemoUsage, stdout);
    return 0;
  }
  return Serve(*options);
}

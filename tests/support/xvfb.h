// A private X server for tests that need a real display: Xvfb picks a free display and tells it
// through a pipe once it accepts clients.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vekta::testing {

// What a test returns when Xvfb cannot start here.
inline constexpr int kSkipped = 77;

class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // A test killed by its time limit, or one that crashed, runs no destructor: the server
      // would outlive it, and keep open the output pipe that the test runner reads to its end.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(127);
      dup2(fds[1], 3);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool Running() const { return !display_.empty(); }
  pid_t Pid() const { return pid_; }
  // ":N", for DISPLAY.
  const std::string& DisplayName() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Points the toolkit at the server before the application object is made; false, after saying
// so, when the server did not start.
inline bool UseServer(const Xvfb& server) {
  if (!server.Running()) {
    std::puts("Xvfb did not start: skipped");
    return false;
  }
  setenv("DISPLAY", server.DisplayName().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  // The private display has no session bus; left to look for one through it, the toolkit's bus
  // library leaks what it read.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  return true;
}

}  // namespace vekta::testing

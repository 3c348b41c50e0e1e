// A pseudo-terminal whose slave side stands for a board's serial device; the test plays the
// board on the master side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace vekta::testing {

class PseudoTerminal {
 public:
  // The slave side is closed again at once: the code under test opens it by its path. The
  // master is not inherited by programs the test starts, so that closing it reaches the device.
  PseudoTerminal() {
    int slave = -1;
    char name[128] = {};
    if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0) return;
    ::close(slave);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    Path = name;
  }
  ~PseudoTerminal() { CloseMaster(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool Ok() const { return master_ >= 0; }
  int Master() const { return master_; }

  // The board goes away.
  void CloseMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  bool Write(const std::string& bytes) {
    return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // What reached the board, until count bytes have come or nothing more came for quietMs.
  std::string Read(size_t count, int quietMs = 2000) {
    std::string bytes;
    while (bytes.size() < count) {
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, quietMs) != 1) break;
      char chunk[4096];
      const size_t want = count - bytes.size() < sizeof chunk ? count - bytes.size() : sizeof chunk;
      const ssize_t n = ::read(master_, chunk, want);
      if (n <= 0) break;
      bytes.append(chunk, static_cast<size_t>(n));
    }
    return bytes;
  }
  // The slave's attributes, as the device really holds them.
  termios Attributes() const {
    termios t{};
    ::tcgetattr(master_, &t);
    return t;
  }
  // While no one has the slave side open, the master reports a hang-up.
  bool SlaveOpen() const {
    pollfd ready{master_, POLLIN, 0};
    return ::poll(&ready, 1, 0) >= 0 && (ready.revents & POLLHUP) == 0;
  }

  std::string Path;

 private:
  int master_ = -1;
};

}  // namespace vekta::testing

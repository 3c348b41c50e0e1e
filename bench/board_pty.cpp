/*
 * Plays the board on the master side of a pseudo-terminal and times how fast a terminal on the
 * slave side takes a stream. Flood runs a writer and a reader thread on the master while its own
 * thread polls the slave's input queue and two atomic flags. The reader has to run alongside the
 * writer, since a terminal whose replies are not read may stop taking input. A shared stop flag
 * ends both threads before Flood returns.
 */
#include "bench/board_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace vekta::bench {
namespace {

using Steady = std::chrono::steady_clock;

constexpr double kAnswerSeconds = 10;

double SecondsSince(Steady::time_point start) {
  return std::chrono::duration<double>(Steady::now() - start).count();
}

// Finds ESC [ digits ; digits R in what the terminal sends back, however it is split.
class CursorReportWatch {
 public:
  // ESC restarts the match from any state, and another byte that does not fit drops it; ESC [ 2 4
  // ; 8 0 R returns true at the R.
  bool Sees(char c) {
    if (c == '\x1b') {
      state_ = 1;
    } else if (state_ == 1) {
      state_ = c == '[' ? 2 : 0;
    } else if (state_ == 2 && c == 'R') {
      state_ = 0;
      return true;
    } else if (state_ == 2 && (c < '0' || c > '9') && c != ';') {
      state_ = 0;
    }
    return false;
  }

 private:
  int state_ = 0;
};

void Drain(int master, const std::atomic<bool>& stop, std::atomic<bool>& answered) {
  CursorReportWatch watch;
  while (!stop) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 20) != 1) continue;
    char bytes[4096];
    const ssize_t n = ::read(master, bytes, sizeof bytes);
    for (ssize_t i = 0; i < n; ++i) {
      if (watch.Sees(bytes[i])) answered = true;
    }
  }
}

bool WriteAll(int master, const std::string& bytes, const std::atomic<bool>& stop) {
  size_t at = 0;
  while (at < bytes.size() && !stop) {
    pollfd ready{master, POLLOUT, 0};
    // The timeout lets the loop see stop even when the terminal takes nothing and the queue stays
    // full.
    if (::poll(&ready, 1, 50) != 1) continue;
    const ssize_t n = ::write(master, bytes.data() + at, bytes.size() - at);
    if (n > 0) at += static_cast<size_t>(n);
  }
  return at == bytes.size();
}

}  // namespace

BoardPty::BoardPty() {
  char name[128] = {};
  termios raw{};
  ::cfmakeraw(&raw);
  ::cfsetspeed(&raw, B9600);
  // On failure both descriptors stay -1, so Ok() is false and the destructor closes nothing.
  if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) return;
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  path_ = name;
  // Read back from the device, as the baseline that SetUp compares with.
  initial_ = Attributes();
}

BoardPty::~BoardPty() {
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

termios BoardPty::Attributes() const {
  termios t{};
  ::tcgetattr(slave_, &t);
  return t;
}

bool BoardPty::SetUp() const {
  const termios now = Attributes();
  return now.c_iflag != initial_.c_iflag || now.c_oflag != initial_.c_oflag ||
         now.c_cflag != initial_.c_cflag || now.c_lflag != initial_.c_lflag ||
         ::cfgetispeed(&now) != ::cfgetispeed(&initial_) ||
         ::cfgetospeed(&now) != ::cfgetospeed(&initial_);
}

int BoardPty::Waiting() const {
  int waiting = 0;
  ::ioctl(slave_, FIONREAD, &waiting);
  return waiting;
}

FloodTimes BoardPty::Flood(const std::string& stream, double limitSeconds,
                           const std::function<bool()>& stillRunning) {
  std::atomic<bool> stop{false}, written{false}, answered{false};
  const auto start = Steady::now();
  std::thread reader([&] { Drain(master_, stop, answered); });
  std::thread writer([&] { written = WriteAll(master_, stream + "\x1b[6n", stop); });
  FloodTimes times;
  auto waitFor = [&](auto done, double untilSeconds) {
    while (!done() && SecondsSince(start) < untilSeconds && stillRunning()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done() ? SecondsSince(start) : -1.0;
  };
  // The queue can also run empty in mid-stream, so written has to hold as well.
  times.takenSeconds = waitFor([&] { return written && Waiting() == 0; }, limitSeconds);
  // Once the device is empty only what the terminal holds itself is left to interpret.
  if (times.takenSeconds > 0) {
    // Both limits count from start: if the queue emptied at 3 s, the wait for the reply ends at 13
    // s.
    times.answeredSeconds =
        waitFor([&] { return answered.load(); }, times.takenSeconds + kAnswerSeconds);
  }
  // Without this the reader would loop forever and its join would hang.
  stop = true;
  writer.join();
  reader.join();
  return times;
}

}  // namespace vekta::bench

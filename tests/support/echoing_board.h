// A board at its prompt on the master side of a pseudo-terminal: it echoes every byte it
// receives, with an LF after each CR, and may keep sending escape sequences the way its
// full-screen editor does when it redraws.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace vekta::testing {

class EchoingBoard {
 public:
  using Steady = std::chrono::steady_clock;

  // With escapeEveryMs above 0 it sends ESC [ K that often until `expected` bytes have come.
  explicit EchoingBoard(int master, size_t expected = 0, int escapeEveryMs = 0)
      : master_(master), expected_(expected), escapeEvery_(escapeEveryMs) {
    thread_ = std::thread([this] { Run(); });
  }
  ~EchoingBoard() {
    stop_ = true;
    thread_.join();
  }
  EchoingBoard(const EchoingBoard&) = delete;
  EchoingBoard& operator=(const EchoingBoard&) = delete;

  std::string Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  // From the first byte received to the last.
  double Seconds() const {
    std::lock_guard lock(mutex_);
    return std::chrono::duration<double>(last_ - first_).count();
  }

 private:
  void Run() {
    auto nextEscape = Steady::now();
    while (!stop_) {
      if (escapeEvery_ > 0 && Steady::now() >= nextEscape && Received().size() < expected_) {
        Write("\x1b[K");
        nextEscape = Steady::now() + std::chrono::milliseconds(escapeEvery_);
      }
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, 5) != 1 || (ready.revents & POLLIN) == 0) continue;
      char chunk[256];
      const ssize_t n = ::read(master_, chunk, sizeof chunk);
      if (n <= 0) continue;
      Record(std::string(chunk, static_cast<size_t>(n)));
    }
  }
  void Record(const std::string& bytes) {
    {
      std::lock_guard lock(mutex_);
      if (received_.empty()) first_ = Steady::now();
      last_ = Steady::now();
      received_ += bytes;
    }
    std::string echo;
    for (const char c : bytes) echo += c == '\r' ? std::string("\r\n") : std::string(1, c);
    Write(echo);
  }
  void Write(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) < 0) return;
  }

  const int master_;
  const size_t expected_;
  const int escapeEvery_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::string received_;
  Steady::time_point first_, last_;
  std::thread thread_;
};

}  // namespace vekta::testing

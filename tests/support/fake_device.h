// A terminal device made of scripts, for the serial link's unit tests: every call is recorded,
// and reads, writes and the configuring calls do what the test scripted.
#pragma once

#include <poll.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "serial/device_calls.h"

namespace vekta::testing {

class FakeDevice final : public DeviceCalls {
 public:
  static constexpr int kFd = 42;

  struct ReadResult {
    std::string Bytes;  // returned when Error is 0
    int Error = 0;      // otherwise the read fails with this errno
  };
  struct WriteResult {
    int Accepts = -1;  // bytes taken, -1: all of them
    int Error = 0;     // otherwise the write fails with this errno
  };
  struct Wait {
    int Fd;  // -1: on the wake descriptor alone
    bool WantRead;
    bool WantWrite;
    int TimeoutMs;
    bool operator==(const Wait&) const = default;
  };

  int Open(const std::string& path) override {
    Observe();
    Opened.push_back(path);
    return Fail(OpenError) ? -1 : kFd;
  }
  int Close(int fd) override {
    Observe();
    Closed.push_back(fd);
    return 0;
  }
  ssize_t Read(int, uint8_t* bytes, size_t max) override {
    Observe();
    if (BeforeRead) BeforeRead();
    ++ReadCalls;
    if (Reads.empty()) return 0;
    ReadResult next = Reads.front();
    Reads.pop_front();
    if (Fail(next.Error)) return -1;
    const size_t n = std::min(max, next.Bytes.size());
    std::memcpy(bytes, next.Bytes.data(), n);
    if (n < next.Bytes.size()) Reads.push_front({next.Bytes.substr(n)});
    return static_cast<ssize_t>(n);
  }
  ssize_t Write(int, const uint8_t* bytes, size_t count) override {
    Observe();
    if (BeforeWrite) BeforeWrite();
    Offered.emplace_back(reinterpret_cast<const char*>(bytes), count);
    WriteResult result;
    if (!WriteScript.empty()) {
      result = WriteScript.front();
      WriteScript.pop_front();
    }
    if (Fail(result.Error)) return -1;
    const size_t n =
        result.Accepts < 0 ? count : std::min(count, static_cast<size_t>(result.Accepts));
    Sent.append(reinterpret_cast<const char*>(bytes), n);
    return static_cast<ssize_t>(n);
  }
  int RequestExclusive(int) override {
    Observe();
    return Fail(ExclusiveError) ? -1 : 0;
  }
  int FlushQueues(int) override {
    Observe();
    return Fail(FlushError) ? -1 : 0;
  }
  int SetAttributes(int, const termios& attributes) override {
    Observe();
    Attributes = attributes;
    return Fail(AttributesError) ? -1 : 0;
  }
  int ChangeModemLines(int, int lines, bool on) override {
    ModemRequests.push_back(on ? lines : -lines);
    return Fail(ModemError) ? -1 : 0;
  }
  int GetModemLines(int, int& lines) override {
    lines = ModemBits;
    return Fail(ModemError) ? -1 : 0;
  }

  int SendBreak(int) override {
    ++Breaks;
    return Fail(ModemError) ? -1 : 0;
  }

  bool HungUp(int) override { return HangUp; }

  // The device itself never becomes ready: the wait looks at the wake descriptor alone, for
  // WakeWaitMs in place of the time-out asked for. One that ends without a wake tells TimedOut
  // the time-out asked for (a test moves its clock by it).
  int WaitReady(int fd, int wakeFd, bool wantRead, bool wantWrite, int timeoutMs) override {
    Observe();
    ++WaitCalls;
    Waits.push_back({fd, wantRead, wantWrite, timeoutMs});
    pollfd wake{wakeFd, POLLIN, 0};
    const int woken = ::poll(&wake, 1, WakeWaitMs);
    if (woken == 1) {
      ++Wakes;
    } else if (TimedOut) {
      TimedOut(timeoutMs);
    }
    return woken;
  }

  int OpenError = 0, ExclusiveError = 0, FlushError = 0, AttributesError = 0, ModemError = 0;
  std::deque<ReadResult> Reads;  // when empty, reads return 0: nothing waiting
  std::deque<WriteResult> WriteScript;
  std::function<void()> BeforeRead, BeforeWrite;
  std::function<void()> DuringCall;  // at the start of every call but the modem-line and break ones
  std::function<void(int timeoutMs)> TimedOut;
  int WakeWaitMs = 0;  // 0: answers at once, as one pass at a time on the test's thread wants
  int ModemBits = 0;
  bool HangUp = false;

  std::vector<std::string> Opened;
  std::vector<int> Closed;
  int ReadCalls = 0;
  std::vector<std::string> Offered;  // what each write was given
  std::string Sent;                  // what the writes took
  termios Attributes{};
  std::vector<int> ModemRequests;  // lines set, or minus the lines cleared
  int Breaks = 0;
  std::vector<Wait> Waits;
  std::atomic<int> WaitCalls{0};
  std::atomic<int> Wakes{0};  // waits a raised wake descriptor ended

 private:
  void Observe() {
    if (DuringCall) DuringCall();
  }
  static bool Fail(int error) {
    if (error == 0) return false;
    errno = error;
    return true;
  }
};

}  // namespace vekta::testing

// The system calls the link makes on a terminal device. They sit behind an interface so that
// tests can make any one of them fail or hang; each returns what the call returned and leaves
// errno as the call set it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vekta {

class DeviceCalls {
 public:
  virtual ~DeviceCalls() = default;
  // Read-write, never the controlling terminal, non-blocking.
  virtual int Open(const std::string& path) = 0;
  virtual int Close(int fd) = 0;
  virtual ssize_t Read(int fd, uint8_t* bytes, size_t max) = 0;
  virtual ssize_t Write(int fd, const uint8_t* bytes, size_t count) = 0;
  virtual int RequestExclusive(int fd) = 0;                          // TIOCEXCL
  virtual int FlushQueues(int fd) = 0;                               // both directions
  virtual int SetAttributes(int fd, const termios& attributes) = 0;  // at once
  virtual int ChangeModemLines(int fd, int lines, bool on) = 0;      // TIOCMBIS / TIOCMBIC
  virtual int GetModemLines(int fd, int& lines) = 0;                 // TIOCMGET
  virtual int SendBreak(int fd) = 0;  // TCSBRK 0: the driver's standard break length
  // Whether the device has hung up (unplugged, or the far end of a pseudo-terminal closed).
  // Linux then answers reads with 0 bytes, as if nothing had arrived.
  virtual bool HungUp(int fd) = 0;
  // Waits until the device has bytes to read (with wantRead) or room to write (with wantWrite),
  // wakeFd is readable, or timeoutMs have passed; fd -1, or neither wish, waits on wakeFd alone.
  // Returns what poll returned.
  virtual int WaitReady(int fd, int wakeFd, bool wantRead, bool wantWrite, int timeoutMs) = 0;
};

class PosixDeviceCalls : public DeviceCalls {
 public:
  int Open(const std::string& path) override;
  int Close(int fd) override;
  ssize_t Read(int fd, uint8_t* bytes, size_t max) override;
  ssize_t Write(int fd, const uint8_t* bytes, size_t count) override;
  int RequestExclusive(int fd) override;
  int FlushQueues(int fd) override;
  int SetAttributes(int fd, const termios& attributes) override;
  int ChangeModemLines(int fd, int lines, bool on) override;
  int GetModemLines(int fd, int& lines) override;
  int SendBreak(int fd) override;
  bool HungUp(int fd) override;
  int WaitReady(int fd, int wakeFd, bool wantRead, bool wantWrite, int timeoutMs) override;
};

}  // namespace vekta

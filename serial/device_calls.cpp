#include "serial/device_calls.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vekta {

int PosixDeviceCalls::Open(const std::string& path) {
  return ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
}

int PosixDeviceCalls::Close(int fd) {
  return ::close(fd);
}

ssize_t PosixDeviceCalls::Read(int fd, uint8_t* bytes, size_t max) {
  return ::read(fd, bytes, max);
}

ssize_t PosixDeviceCalls::Write(int fd, const uint8_t* bytes, size_t count) {
  return ::write(fd, bytes, count);
}

int PosixDeviceCalls::RequestExclusive(int fd) {
  return ::ioctl(fd, TIOCEXCL);
}

int PosixDeviceCalls::FlushQueues(int fd) {
  return ::ioctl(fd, TCFLSH, TCIOFLUSH);
}

int PosixDeviceCalls::SetAttributes(int fd, const termios& attributes) {
  return ::tcsetattr(fd, TCSANOW, &attributes);
}

int PosixDeviceCalls::ChangeModemLines(int fd, int lines, bool on) {
  return ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &lines);
}

int PosixDeviceCalls::GetModemLines(int fd, int& lines) {
  return ::ioctl(fd, TIOCMGET, &lines);
}

int PosixDeviceCalls::SendBreak(int fd) {
  return ::ioctl(fd, TCSBRK, 0);
}

bool PosixDeviceCalls::HungUp(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, 0) == 1 && (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// poll skips an entry with a negative descriptor, so an offline wait needs no second form.
// A device left out of the wait entirely, not merely asked for no events: poll reports a hang-up
// whatever was asked, and a worker that may not read could not act on it.
int PosixDeviceCalls::WaitReady(int fd, int wakeFd, bool wantRead, bool wantWrite, int timeoutMs) {
  const auto device = static_cast<short>((wantRead ? POLLIN : 0) | (wantWrite ? POLLOUT : 0));
  pollfd entries[] = {{wakeFd, POLLIN, 0}, {fd, device, 0}};
  const nfds_t count = fd >= 0 && device != 0 ? 2 : 1;
  return ::poll(entries, count, timeoutMs);
}

}  // namespace vekta

#include "serial/serial_port.h"

#include <chrono>
#include <thread>
#include <utility>

namespace vekta {

SerialPort::SerialPort(SerialLink& link, DeviceCalls& device, Clock clock)
    : link_(link), device_(device), clock_(std::move(clock)) {}

bool SerialPort::Online() const {
  return link_.Online();
}

void SerialPort::OpenPort(const std::string& path, int rate, int dataBits, int parity,
                          int stopBits) {
  rate = SupportedRate(rate);
  if (Online()) ClosePort();

  const int fd = link_.Busy(kBusyOpen, [&] { return device_.Open(path); });
  if (fd < 0) return FailOpen(kErrorOpen, path);
  link_.PortFd = fd;
  // Another program may then still share the device; opening goes on regardless.
  link_.Busy(kBusyIoControl, [&] { return device_.RequestExclusive(fd); });
  if (link_.Busy(kBusyFlush, [&] { return device_.FlushQueues(fd); }) != 0) {
    return FailOpen(kErrorFlush, path);
  }
  const termios attributes = LineAttributes(rate, dataBits, parity, stopBits);
  if (link_.Busy(kBusySetAttributes, [&] { return device_.SetAttributes(fd, attributes); }) != 0) {
    return FailOpen(kErrorConfigure, path);
  }

  const int64_t now = clock_();
  link_.LastRxTime = now;
  link_.LastTxTime = now;
  const PortSettings opened{path, rate, FramingText(dataBits, parity, stopBits)};
  link_.SetCurrentPort(opened);
  link_.SetRememberedPort(opened);
  // Last, with release: a worker that sees the link online also sees the descriptor.
  link_.LinkState.store(kOnline, std::memory_order_release);
  WakeWorker();
  Opened(now);
}

void SerialPort::FailOpen(int code, const std::string& path) {
  ClosePort();
  link_.RecordLinkError(code, path);
}

void SerialPort::ClosePort() {
  link_.LinkState.store(kOffline, std::memory_order_release);
  WaitForWorkerToLeave();
  const int fd = link_.PortFd.exchange(SerialLink::kNoDescriptor);
  if (fd != SerialLink::kNoDescriptor) {
    link_.Busy(kBusyClose, [&] { return device_.Close(fd); });
  }
  link_.ForgetCurrentPort();
}

// The worker checks the link state before every port access and lowers the countdown only at
// the end of a cycle, so once it has counted down from 3 it cannot be inside a call on the old
// descriptor. A stalled worker must not freeze the window, hence the bound.
void SerialPort::WaitForWorkerToLeave() {
  using std::chrono::steady_clock;
  link_.CycleCountdown = 3;
  const auto giveUp = steady_clock::now() + std::chrono::milliseconds(kCloseWaitMs);
  while (link_.CycleCountdown.load() != 0 && steady_clock::now() <= giveUp) {
    WakeWorker();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void SerialPort::ChangeModemLines(int lines, bool on) {
  if (Online()) device_.ChangeModemLines(link_.PortFd, lines, on);
}

void SerialPort::SendBreak() {
  if (Online()) device_.SendBreak(link_.PortFd);
}

std::optional<int> SerialPort::ModemLines() const {
  int lines = 0;
  if (!Online() || device_.GetModemLines(link_.PortFd, lines) != 0) return std::nullopt;
  return lines;
}

}  // namespace vekta

// The window's side of the serial link: opening and configuring the device, closing it, and the
// modem-line requests. Runs on the user-interface thread; failures become link error codes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/clock.h"
#include "serial/device_calls.h"
#include "serial/serial_link.h"

namespace vekta {

// Bits of the Linux modem-control word.
enum ModemLineBits : int { kLineDtr = 0x002, kLineRts = 0x004, kLineCts = 0x020, kLineDsr = 0x100 };

class SerialPort {
 public:
  static constexpr int kCloseWaitMs = 300;

  SerialPort(SerialLink& link, DeviceCalls& device, Clock clock);

  // Told when a port has just opened, at the time the link's stamps restart from.
  std::function<void(int64_t now)> Opened = [](int64_t) {};
  // Ends the worker's wait, so that it takes up a new port, or counts its passes for a closing
  // one, at once rather than at its next time-out. Callable from this thread at any time.
  std::function<void()> WakeWorker = [] {};

  // Leaves the link online, or offline with code 21, 22 or 23. Parity: 0 none, 1 odd, 2 even.
  // A rate the device layer lacks is replaced by 38400 before anything uses it.
  void OpenPort(const std::string& path, int rate, int dataBits, int parity, int stopBits);

  // Leaves the link offline and never reports anything. Waits (without processing events) until
  // the worker has finished the cycles that may still use the port, at most 300 ms.
  void ClosePort();

  // Requests straight to the device, only while online; a refusal is ignored.
  void ChangeModemLines(int lines, bool on);
  void SendBreak();
  // The modem-control word, or nothing when offline or when the device refuses.
  std::optional<int> ModemLines() const;

 private:
  bool Online() const;
  void FailOpen(int code, const std::string& path);
  void WaitForWorkerToLeave();

  SerialLink& link_;
  DeviceCalls& device_;
  Clock clock_;
};

}  // namespace vekta

// The window's side of the serial link over a scripted device and a fake clock, with a thread
// standing in for an idle worker.
#pragma once

#include <chrono>
#include <thread>

#include "base/atomic_counter.h"
#include "serial/serial_link.h"
#include "serial/serial_port.h"
#include "tests/support/core_fakes.h"
#include "tests/support/fake_device.h"

namespace vekta::testing {

// Counts CycleCountdown down every millisecond, so that closing a port does not wait out its
// 300 ms bound.
class IdleWorker {
 public:
  explicit IdleWorker(SerialLink& link)
      : thread_([&link](std::stop_token stop) {
          while (!stop.stop_requested()) {
            DecrementAboveZero(link.CycleCountdown);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}

 private:
  std::jthread thread_;
};

struct FakeLink {
  bool Online() const { return link.Online(); }

  FakeClock time;
  SerialLink link{time.Now()};
  FakeDevice device;
  SerialPort port{link, device, time.AsClock()};
  IdleWorker idleWorker{link};
};

}  // namespace vekta::testing

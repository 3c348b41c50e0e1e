// Stands in for an idle serial worker in tests without one: counts CycleCountdown down every
// millisecond, so that closing a port does not wait out its 300 ms bound.
#pragma once

#include <chrono>
#include <thread>

#include "datapath/shared_state.h"
#include "serial/serial_link.h"

namespace vekta::testing {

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

}  // namespace vekta::testing

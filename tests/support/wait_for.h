// Polls a condition that another thread makes true, giving up after a bound far beyond what
// the condition needs, so that only a fault (not a loaded machine) makes it fail.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace vekta::testing {

inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 2000) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace vekta::testing

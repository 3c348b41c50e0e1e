// Counters that two threads move: one raises, the other lowers.
#pragma once

#include <atomic>

namespace vekta {

// Lowers a counter that another thread may set meanwhile, never below 0.
template <typename T>
void DecrementAboveZero(std::atomic<T>& counter) {
  T value = counter.load();
  while (value > 0 && !counter.compare_exchange_weak(value, static_cast<T>(value - 1))) {
  }
}

}  // namespace vekta

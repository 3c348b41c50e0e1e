// Time and waiting, injected so that every timed rule can be tested without sleeping.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace vekta {

// Milliseconds of one monotonic clock. Must be safe to call from any thread.
using Clock = std::function<int64_t()>;

// Processes pending user-interface events; waits that keep the window alive call it.
using EventPump = std::function<void()>;

int64_t SteadyClockMs();

// A clock read by one party at its own pace, whose latest reading others take without reading
// it again: the receive pipeline reads it every few bytes, and the escape interpreter it calls
// stamps each sequence with that reading, which is what a colour-heavy stream would otherwise
// spend much of its time on.
class ClockReading {
 public:
  explicit ClockReading(Clock clock) : clock_(std::move(clock)), last_(clock_()) {}
  int64_t Read() { return last_ = clock_(); }
  int64_t Last() const { return last_; }

 private:
  Clock clock_;
  int64_t last_;
};

}  // namespace vekta

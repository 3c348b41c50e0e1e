// Time and waiting, injected so that every timed rule can be tested without sleeping.
#pragma once

#include <cstdint>
#include <functional>

namespace vekta {

// Milliseconds of one monotonic clock. Must be safe to call from any thread.
using Clock = std::function<int64_t()>;

// Processes pending user-interface events; waits that keep the window alive call it.
using EventPump = std::function<void()>;

int64_t SteadyClockMs();

}  // namespace vekta

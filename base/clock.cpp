/*
 * Reads the steady clock, which changes to the system time do not move.
 */
#include "base/clock.h"

#include <chrono>

namespace vekta {

int64_t SteadyClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace vekta

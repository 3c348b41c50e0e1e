// Helpers shared by the keyboard and mouse tests.
#pragma once

#include <string>

#include "tests/support/fakes.h"

namespace vekta::testing {

inline void GoOnline(Terminal& t) {
  t.Shared.LinkState.store(kOnline, std::memory_order_release);
}

}  // namespace vekta::testing

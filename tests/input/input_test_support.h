// Helpers shared by the keyboard and mouse tests.
#pragma once

#include <string>

#include "tests/support/fakes.h"

namespace vekta::testing {

// Everything waiting in the transmit ring, taken out of it.
inline std::string TakeSent(Terminal& t) {
  std::string sent;
  uint8_t byte = 0;
  while (t.TxRing.Pop(byte)) sent += char(byte);
  return sent;
}

inline void GoOnline(Terminal& t) {
  t.Shared.LinkState.store(kOnline, std::memory_order_release);
}

}  // namespace vekta::testing

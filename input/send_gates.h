// The state tests that decide whether typed keys, clicks and wheel turns may reach the board.
#pragma once

#include "datapath/shared_state.h"

namespace vekta {

inline bool Online(const SharedState& shared) {
  return shared.LinkState.load(std::memory_order_acquire) == kOnline;
}

// An XMODEM transfer owns the link while it is pending or running.
inline bool TransferOwnsLink(const SharedState& shared) {
  return shared.XmodemLoad || shared.XmodemSave;
}

}  // namespace vekta

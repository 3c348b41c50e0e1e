// The parts the keyboard and mouse handlers work on, and nothing more of the terminal.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "datapath/prompt_watch.h"
#include "serial/serial_link.h"
#include "tests/support/screen_rig.h"
#include "transfer/transfer_state.h"

namespace vekta::testing {

// An 80 x 24 screen of 8 x 16 cells, both rings on a fake clock, the link (offline until
// GoOnline) and the transfers' state.
struct InputRig {
  void GoOnline() { Link.LinkState.store(kOnline, std::memory_order_release); }
  std::string TakeSent() { return Rings->TakeSent(); }

  ScreenRig Cells;
  TextScreen& Screen = Cells.Screen;
  std::unique_ptr<RingRig> Rings = MakeRings();
  FakeClock& Time = Rings->Time;
  SerialLink Link{Time.Now()};
  TransferState Transfers;
  PromptWatch TransferWatch;
};

}  // namespace vekta::testing

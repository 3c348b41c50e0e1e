// One terminal serving many inputs, each of which must find it as a new one: fuzzers that built a
// terminal per input spent nearly all their time allocating and filling its pictures.
#pragma once

#include <memory>

#include "tests/support/fakes.h"
#include "tests/support/renew.h"

namespace vekta::testing {

// The user's reset, then what it keeps on purpose: the saved cursor, a sequence or command under
// way, the graphics pen, the prompt watch and the transfer flags. The interpreters are renewed
// rather than cleared field by field, so that a field added to them later cannot carry over from
// one input to the next.
inline void RestartAsNew(TestTerminal& t) {
  Terminal& s = *t.T;
  s.Reset();
  Renew(s.RxRing);  // back to index 0, so that where a ring wraps is the input's doing alone
  Renew(s.TxRing);
  Renew(s.Vt, s.Screen, s.Rings, s.Trace, s.Now);
  Renew(s.Vekta, s.Graphics, s.Rings, s.Trace);
  s.Pipeline.Watch() = {};
  s.Transfers = {};
  s.Graphics.MoveTo(0, 0);
  s.Screen.LastChar = 0;
  s.Link.LinkState = kOffline;
  t.OnPump = nullptr;
}

// Keeps one terminal and hands it out as new at the geometry asked for, resizing it only when
// the geometry differs from the last.
class ReusedTerminal {
 public:
  TestTerminal& At(const ScreenGeometry& geometry) {
    if (!terminal_) terminal_ = std::make_unique<TestTerminal>();
    if (terminal_->T->Screen.Geometry() != geometry) terminal_->T->ApplyGeometry(geometry);
    RestartAsNew(*terminal_);
    return *terminal_;
  }

 private:
  std::unique_ptr<TestTerminal> terminal_;
};

}  // namespace vekta::testing

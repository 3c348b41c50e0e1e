// The window's side of a terminal: the status line and the tick that drives it and the receive
// pipeline, both over what the window shows. The main window holds one; the headless runner
// and the benchmarks, which have no window, need none.
#pragma once

#include <string>
#include <utility>

#include "app/status_line.h"
#include "app/terminal.h"
#include "app/window_tick.h"

namespace vekta {

struct TerminalWindow {
  TerminalWindow(Terminal& t, WindowTickView& view, std::string release)
      : Status({t.Link, t.Window, t.Transfers, t.Keys, t.Vt, t.Screen}, t.Now, view,
               std::move(release)),
        Tick({t.Window, t.Transfers, t.Link, t.Keys, t.Screen, t.Rings, t.Pipeline, Status}, t.Now,
             view) {
    Status.ModemLines = [&t] { return t.Port.ModemLines(); };
  }

  StatusLine Status;
  WindowTick Tick;
};

}  // namespace vekta

// The escape interpreter on a screen and a fake ring, its trace captured: what the receive
// pipeline does with a byte, without ENQ handling and without the graphics-command stage.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "datapath/traces.h"
#include "datapath/vt_interpreter.h"
#include "tests/support/screen_rig.h"

namespace vekta::testing {

struct VtRig {
  explicit VtRig(int cols = 80, int rows = 24) : Display(cols, rows) {}

  // Feeds the bytes one at a time and shows what the interpreter hands on.
  void Receive(std::string_view bytes) {
    for (const char c : bytes) {
      for (const char shown : Vt.Feed(static_cast<uint8_t>(c))) {
        Screen.PutChar(static_cast<uint8_t>(shown));
      }
    }
  }

  ScreenRig Display;
  TextScreen& Screen = Display.Screen;
  std::unique_ptr<RingRig> Rings = MakeRings();
  std::ostringstream TraceText;
  DiagnosticTrace Trace{TraceText};
  VtInterpreter Vt{Screen, Rings->Rings, Trace, Rings->Time.AsClock()};
};

}  // namespace vekta::testing

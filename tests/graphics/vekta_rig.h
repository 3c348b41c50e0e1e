// The graphics-command interpreter on a layer sized as the terminal sizes it for its screen,
// on a fake ring, its trace captured; what it hands on goes to that screen.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "datapath/traces.h"
#include "graphics/graphics_layer.h"
#include "graphics/vekta_interpreter.h"
#include "tests/support/screen_rig.h"

namespace vekta::testing {

struct VektaRig {
  explicit VektaRig(int cols = 80, int rows = 24) : Display(cols, rows) {
    Graphics.Resize(Display.Pixels.Width(), Display.Pixels.Height());
  }

  // What the interpreter hands on for the bytes, fed one at a time.
  std::string Feed(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) out += Vekta.Feed(static_cast<uint8_t>(c));
    return out;
  }
  // Feeds the bytes and shows what the interpreter hands on.
  void Receive(std::string_view bytes) {
    for (const char shown : Feed(bytes)) Display.Screen.PutChar(static_cast<uint8_t>(shown));
  }

  ScreenRig Display;
  GraphicsLayer Graphics;
  std::unique_ptr<RingRig> Rings = MakeRings();
  std::ostringstream TraceText;
  DiagnosticTrace Trace{TraceText};
  VektaInterpreter Vekta{Graphics, Rings->Rings, Trace};
};

}  // namespace vekta::testing

// The mouse handlers of the main window, free of the toolkit: left clicks on the terminal area
// are reported to the board when it asks for them, and the wheel becomes cursor keys.
#pragma once

#include <optional>

#include "datapath/mouse_modes.h"
#include "datapath/ring_io.h"
#include "datapath/traces.h"
#include "input/virtual_keys.h"
#include "screen/text_screen.h"
#include "serial/serial_link.h"
#include "transfer/transfer_state.h"

namespace vekta {

// The terminal panel, or the cursor block lying over it (a click there means the cursor's cell).
enum class MouseSource { Panel, CursorBlock };
enum class MouseButton { Left, Right, Middle, Other };

struct MouseCell {
  int Col, Row;
};

class MouseInput {
 public:
  // modes: what the board asked to be reported, as the escape interpreter keeps it.
  MouseInput(const SerialLink& link, const TransferState& transfers, const MouseModes& modes,
             TextScreen& screen, RingIo& rings, DiagnosticTrace& trace);

  // x and y are pixels relative to the source.
  void ButtonPressed(MouseSource source, MouseButton button, ShiftState shift, int x, int y);
  void ButtonReleased(MouseSource source, MouseButton button, ShiftState shift, int x, int y);
  // True when the event is handled, so that nothing else scrolls.
  bool WheelTurned(ShiftState shift, int delta);

  // The cell of the grid under the pointer; empty beyond the last column or row.
  std::optional<MouseCell> CellUnderPointer(MouseSource source, int x, int y) const;

 private:
  void Report(bool press, MouseSource source, MouseButton button, ShiftState shift, int x, int y);

  const SerialLink& link_;
  const TransferState& transfers_;
  const MouseModes& modes_;
  TextScreen& screen_;
  RingIo& rings_;
  DiagnosticTrace& trace_;
};

}  // namespace vekta

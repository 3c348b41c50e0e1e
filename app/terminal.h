// The application object: owns the whole state of one terminal session and wires the pieces
// together. The window (or the headless runner) holds one and shows what it produces. It holds
// both rings inline (over 256 KiB), so it lives on the heap.
#pragma once

#include <string_view>

#include "datapath/byte_ring.h"
#include "base/clock.h"
#include "graphics/graphics_layer.h"
#include "app/receive_loop.h"
#include "datapath/ring_io.h"
#include "datapath/shared_state.h"
#include "app/status_line.h"
#include "datapath/traces.h"
#include "graphics/vekta_interpreter.h"
#include "datapath/vt_interpreter.h"
#include "input/key_input.h"
#include "input/mouse_input.h"
#include "screen/glyph_rasterizer.h"
#include "screen/glyph_table.h"
#include "screen/text_layer.h"
#include "screen/text_screen.h"
#include "serial/connect_command.h"
#include "serial/device_calls.h"
#include "serial/serial_link.h"
#include "serial/serial_port.h"
#include "serial/serial_worker.h"

namespace vekta {

struct TerminalGeometry {
  int Cols = 80;
  int Rows = 24;
  int CellWidth = 8;
  int CellHeight = 16;
};

class Terminal {
 public:
  Terminal(Clock clock, EventPump pump, GlyphRasterizer& rasterizer, ReceiveLoopView& view);

  // Sizes both layers and the screen; clears both, homes the cursor.
  void ApplyGeometry(const TerminalGeometry& geometry);

  // Stores bytes in the receive ring as the serial worker would (tracing each read in
  // diagnostics mode 1) and drains them through the receive path, a ring's worth at a time. Stops
  // early when a transfer takes over the ring.
  void ReceiveAll(std::string_view bytes);

  Clock Now;
  SharedState Shared;
  DiagnosticTrace Trace;
  RxRingBuffer RxRing;
  TxRingBuffer TxRing;
  RingIo Rings;
  GlyphTable Glyphs;
  TextLayer TextPixels;
  TextScreen Screen;
  GraphicsLayer Graphics;
  VtInterpreter Vt;
  VektaInterpreter Vekta;
  StatusLine Status;
  ReceiveLoop Loop;
  KeyInput Keys;
  MouseInput Mouse;
  PosixDeviceCalls Device;
  SerialLink Link;
  SerialPort Port;
  ConnectCommand Connect;
  // Last, so that it stops before anything it uses goes away. Started by the window.
  SerialWorker Worker;

 private:
  // The status line shows the open port, its modem lines and the worker's phase.
  void ConnectStatusToLink();
};

}  // namespace vekta

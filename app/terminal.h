// The application object: owns the whole state of one terminal session and wires the pieces
// together. The window (or the headless runner) holds one and shows what it produces. It holds
// both rings inline (over 256 KiB), so it lives on the heap.
#pragma once

#include <string_view>

#include "app/receive_loop.h"
#include "app/status_line.h"
#include "base/clock.h"
#include "datapath/byte_ring.h"
#include "datapath/ring_io.h"
#include "datapath/shared_state.h"
#include "datapath/traces.h"
#include "datapath/vt_interpreter.h"
#include "graphics/graphics_layer.h"
#include "graphics/vekta_interpreter.h"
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
#include "serial/serial_thread.h"

namespace vekta {

class Terminal {
 public:
  Terminal(Clock clock, EventPump pump, GlyphRasterizer& rasterizer, ReceiveLoopView& view);

  // Sizes both layers and the screen, within the geometry's range; clears both, homes the cursor.
  void ApplyGeometry(const ScreenGeometry& geometry);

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
  TSerialThread Worker;

 private:
  // The status line shows the open port, its modem lines and the worker's phase.
  void ConnectStatusToLink();
};

}  // namespace vekta

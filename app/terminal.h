// The application object: owns the whole state of one terminal session and wires the pieces
// together. The window (or the headless runner) holds one and shows what it produces. It holds
// both rings inline (over 256 KiB), so it lives on the heap.
#pragma once

#include <string_view>

#include "app/window_state.h"
#include "base/clock.h"
#include "datapath/byte_ring.h"
#include "datapath/receive_pipeline.h"
#include "datapath/ring_io.h"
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
#include "serial/serial_worker.h"
#include "sound/bell_requests.h"
#include "sound/bell_worker.h"
#include "sound/sound_library.h"
#include "sound/tone_player.h"
#include "transfer/paste_engine.h"
#include "transfer/text_logging.h"
#include "transfer/transfer_state.h"

namespace vekta {

class Terminal {
 public:
  Terminal(Clock clock, EventPump pump, GlyphRasterizer& rasterizer);

  // Sizes both layers and the screen, within the geometry's range; clears both, homes the cursor.
  void ApplyGeometry(const ScreenGeometry& geometry);

  // Puts the terminal back into a clean state without touching the connection: logging stops,
  // both rings are emptied while the worker keeps away, a paste ends, the pen, the modes, the
  // scroll region and the ink return to their defaults, both layers are cleared and the cursor
  // goes home. The saved cursor, the escape under way and the Vekta interpreter stay.
  void Reset();

  // Stores bytes in the receive ring as the serial worker would (tracing each read in
  // diagnostics mode 1) and drains them through the receive pipeline, a ring's worth at a time.
  // Stops early when a transfer prompt takes over the ring. Called while a drain is under way,
  // it only stores them.
  void ReceiveAll(std::string_view bytes);

  Clock Now;
  // The link's words shared with the worker; first, since the others read its times.
  SerialLink Link;
  WindowState Window;
  TransferState Transfers;
  BellRequests Bells;
  DiagnosticTrace Trace;
  RxRingBuffer RxRing;
  TxRingBuffer TxRing;
  RingIo Rings;
  GlyphTable Glyphs;
  TextLayer TextPixels;
  TextScreen Screen;
  TextLogging Log;
  GraphicsLayer Graphics;
  // Read by the receive pipeline as it drains; the escape interpreter stamps with its reading.
  ClockReading ReceiveTime;
  VtInterpreter Vt;
  VektaInterpreter Vekta;
  ReceivePipeline Pipeline;
  PasteEngine Paste;
  KeyInput Keys;
  MouseInput Mouse;
  PosixDeviceCalls Device;
  SerialPort Port;
  ConnectCommand Connect;
  // Loaded and started by the window; the worker stops before the library goes.
  SoundLibrary Sound;
  LibraryTonePlayer Tones;
  BellWorker Bell;
  // Last, so that it stops before anything it uses goes away. Started by the window.
  SerialWorker Worker;

 private:
  void Wire();
  void PauseWorker();

  // The wait for the worker keeps the window alive, as TxPut's does.
  EventPump pump_;
};

}  // namespace vekta

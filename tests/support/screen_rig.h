// The parts below the whole terminal, each on its own: a text screen on its picture, and the
// rings as the window's side sees them. For tests of the screen, the interpreters and input.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "datapath/byte_ring.h"
#include "datapath/ring_io.h"
#include "screen/glyph_table.h"
#include "screen/text_layer.h"
#include "screen/text_screen.h"
#include "tests/support/core_fakes.h"

namespace vekta::testing {

// A screen of 8 x 16 cells, drawn by the block rasterizer.
struct ScreenRig {
  explicit ScreenRig(int cols = 80, int rows = 24) { Screen.SetGeometry({cols, rows, 8, 16}); }
  // The screen text, one line per row with trailing blanks removed.
  std::string Text() const {
    std::string text;
    for (int r = 1; r <= Screen.Rows(); ++r) text += Screen.MirrorRowText(r) + "\n";
    return text;
  }

  BlockRasterizer Glyphs;
  GlyphTable Table;
  TextLayer Pixels{Glyphs, Table};
  TextScreen Screen{Pixels};
};

// Places the cursor. The pending-wrap column (Cols + 1) is reached the one way there is: by
// writing a space into the last column.
inline void PlaceCursor(TextScreen& screen, int col, int row) {
  if (col <= screen.Cols()) return screen.GotoCursor(col, row);
  screen.GotoCursor(screen.Cols(), row);
  screen.PutChar(' ');
}

// Both rings on a fake clock; every pass of the event pump takes a millisecond and may run a
// hook. Replies go out while Listening (online, no paste). Holds the rings inline, so it lives on
// the heap: make one with MakeRings.
struct RingRig {
  RingRig() {
    Rings.SetBoardListening([this] { return Listening; });
  }
  // What was queued for the board since the last call, taken as sent.
  std::string TakeSent() {
    std::string sent;
    uint8_t chunk[256];
    while (const int32_t n = Tx.Peek(chunk, sizeof chunk)) {
      sent.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(n));
      Tx.Consume(n);
    }
    return sent;
  }

  FakeClock Time;
  bool Listening = true;
  int Pumps = 0;
  std::function<void()> OnPump;
  RxRingBuffer Rx;
  TxRingBuffer Tx;
  RingIo Rings{Rx, Tx, Time.AsClock(), [this] {
                 ++Pumps;
                 Time.Advance(1);
                 if (OnPump) OnPump();
               }};
};

inline std::unique_ptr<RingRig> MakeRings() {
  return std::make_unique<RingRig>();
}

}  // namespace vekta::testing

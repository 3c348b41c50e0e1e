#include "app/terminal.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace vekta {

Terminal::Terminal(Clock clock, EventPump pump, GlyphRasterizer& rasterizer, ReceiveLoopView& view)
    : Now(std::move(clock)),
      Shared(Now()),
      Trace(Shared.DiagnosticsMode, std::cout),
      Rings(RxRing, TxRing, Now, std::move(pump)),
      TextPixels(rasterizer, Glyphs),
      Screen(TextPixels, Shared),
      Loop(Shared, Screen, Rings, Vt, Vekta, Now, view) {}

void Terminal::ApplyGeometry(const TerminalGeometry& geometry) {
  Screen.Cols = geometry.Cols;
  Screen.Rows = geometry.Rows;
  Screen.CellWidth = geometry.CellWidth;
  Screen.CellHeight = geometry.CellHeight;
  Screen.ScrollTop = 1;
  Screen.ScrollBottom = geometry.Rows;
  TextPixels.Resize(geometry.Cols, geometry.Rows, geometry.CellWidth, geometry.CellHeight);
  Graphics.Resize(geometry.Cols * geometry.CellWidth, geometry.Rows * geometry.CellHeight);
  Screen.ClearArea(1, 1, Screen.Cols, Screen.Rows);
  Screen.GotoCursor(1, 1);
}

void Terminal::ReceiveAll(std::string_view bytes) {
  constexpr int32_t kChunk = 1 << 16;  // well below the level that suppresses painting
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t done = 0;
  while (done < bytes.size()) {
    const auto n = static_cast<int32_t>(std::min<size_t>(kChunk, bytes.size() - done));
    RxRing.PushAll(data + done, n);
    done += static_cast<size_t>(n);
    while (!RxRing.Empty()) {
      if (!Loop.Drain(Now())) return;
    }
  }
}

}  // namespace vekta

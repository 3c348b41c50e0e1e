#include "app/terminal.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "app/build_stamp.h"

namespace vekta {

Terminal::Terminal(Clock clock, EventPump pump, GlyphRasterizer& rasterizer, ReceiveLoopView& view)
    : Now(std::move(clock)),
      Shared(Now()),
      Trace(Shared.DiagnosticsMode, std::cout),
      Rings(RxRing, TxRing, Now, std::move(pump)),
      TextPixels(rasterizer, Glyphs),
      Screen(TextPixels, Shared),
      Vt(Screen, Shared, Rings, Trace, Now),
      Vekta(Graphics, Shared, Rings, Trace),
      Status(Shared, Screen, Now, view, ReleaseString()),
      Loop(Shared, Screen, Rings, Vt, Vekta, Now, view, Status),
      Keys(Shared, Screen, Rings, Now, [&view] { return view.LettersUpperCase(); }),
      Mouse(Shared, Screen, Rings, Trace),
      Port(Link, Shared, Device, Now),
      Connect(Link, Port, Shared, Now),
      Worker(Link, Shared, RxRing, TxRing, Trace, Device, Now) {
  ConnectStatusToLink();
}

void Terminal::ConnectStatusToLink() {
  Status.Link.ModemLines = [this] { return Port.ModemLines(); };
  Status.Link.CurrentPort = [this] {
    const PortSettings port = Link.CurrentPort();
    return OpenPortName{port.Path, port.Rate};
  };
  Status.Link.ReadPhase = [this] { return Link.ReadPhase.load(); };
  Status.Link.WritePhase = [this] { return Link.WritePhase.load(); };
}

void Terminal::ApplyGeometry(const ScreenGeometry& geometry) {
  Screen.SetGeometry(geometry);
  Graphics.Resize(TextPixels.Width(), TextPixels.Height());
}

void Terminal::ReceiveAll(std::string_view bytes) {
  // What the serial worker reads, and traces, at a time.
  constexpr size_t kWorkerRead = TSerialThread::kChunk;
  // Whole reads, well below the level that suppresses painting.
  constexpr size_t kChunk = kWorkerRead * 256;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t n = std::min(kChunk, bytes.size() - done);
    for (size_t read = 0; read < n; read += kWorkerRead) {
      Trace.RxData(bytes.substr(done + read, kWorkerRead));
    }
    RxRing.PushAll(data + done, static_cast<int32_t>(n));
    done += n;
    while (!RxRing.Empty()) {
      if (!Loop.Drain(Now())) return;
    }
  }
}

}  // namespace vekta

#include "app/terminal.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace vekta {

Terminal::Terminal(Clock clock, EventPump pump, GlyphRasterizer& rasterizer)
    : Now(std::move(clock)),
      Link(Now()),
      Window(Now()),
      Trace(std::cout),
      Rings(RxRing, TxRing, Now, pump),
      TextPixels(rasterizer, Glyphs),
      Screen(TextPixels),
      Log(Screen, Link),
      ReceiveTime(Now),
      Vt(Screen, Rings, Trace, [this] { return ReceiveTime.Last(); }),
      Vekta(Graphics, Rings, Trace),
      Pipeline(Screen, Rings, Vt, Vekta, [this] { return ReceiveTime.Read(); }),
      Paste(Transfers.Paste, Link, Rings,
            {[this] { return Vt.LastEscapeTime(); },
             [this](int64_t now) { Vt.RestartEscapeTime(now); }},
            Now),
      Keys(Link, Transfers, Screen, Rings, Pipeline.Watch(), Now),
      Mouse(Link, Transfers, Vt.Mouse(), Screen, Rings, Trace),
      Port(Link, Device, Now),
      Connect(Link, Port, Window.ModalDialogOpen, Now),
      Tones(Sound),
      Bell(Bells, Link.AppQuitting, Tones, Now, SleepMs),
      Worker(Link, RxRing, TxRing, Trace, Device, Now),
      pump_(std::move(pump)) {
  Wire();
}

void Terminal::Wire() {
  // Only a board that is listening gets an answer: not while offline, nor into a running paste.
  Rings.SetBoardListening([this] { return Link.Online() && !Transfers.Paste.Running(); });
  Screen.RingBell = [this] { Bells.Request(); };
  Pipeline.OnPrompt = [this](TransferPrompt prompt) {
    if (prompt == TransferPrompt::Load) Transfers.XmodemLoad = true;
    if (prompt == TransferPrompt::Save) Transfers.XmodemSave = true;
    Transfers.XmodemPending = true;
  };
  Rings.TxQueued = [this] { Worker.Wake(); };
  Port.WakeWorker = [this] { Worker.Wake(); };
  Port.Opened = [this](int64_t now) {
    Vt.RestartEscapeTime(now);
    Window.ScreenPaused = false;
  };
}

void Terminal::ApplyGeometry(const ScreenGeometry& geometry) {
  Screen.SetGeometry(geometry);
  Graphics.Resize(TextPixels.Width(), TextPixels.Height());
}

void Terminal::ReceiveAll(std::string_view bytes) {
  // What the serial worker reads, and traces, at a time.
  constexpr size_t kWorkerRead = SerialWorker::kChunk;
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
    // From inside a reply's wait, the drain under way takes these bytes when the reply is out.
    if (Pipeline.Draining()) continue;
    while (!RxRing.Empty()) {
      if (!Pipeline.Drain(Now())) return;
    }
  }
}

}  // namespace vekta

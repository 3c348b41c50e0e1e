// The receive path end to end, without a window: a board floods a pseudo-terminal as fast as
// it can with each of the four kinds of stream, the real worker moves the bytes into RxRing and
// a loop standing in for the window tick drains them through the interpreters and painting
// every 15 ms. Prints MB/s, bytes lost, and how long a key takes to reach the board meanwhile.
#include <poll.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/terminal.h"
#include "bench/pipeline_streams.h"
#include "screen/qt/qt_glyph_rasterizer.h"
#include "tests/support/pseudo_terminal.h"

namespace vekta {
namespace {

using Steady = std::chrono::steady_clock;

constexpr size_t kStreamBytes = 4u << 20;
constexpr int kTickMs = 15;

double MsSince(Steady::time_point start) {
  return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// What the window's paint asks of the text layer after a tick: the pixels of every changed row.
void ShowChangedRows(TextLayer& text) {
  const uint64_t rows = text.TakeDirtyRows();
  text.DrawRows(rows);
  for (int r = 1; r <= text.Rows(); ++r) {
    if (rows >> (r - 1) & 1) text.RowPixels(r);
  }
}

struct Figures {
  double seconds = 0;
  int64_t taken = 0;
  std::vector<double> keyMs;
};

// The board: writes the stream whole, blocking whenever the terminal holds it back, and reads
// what the terminal sends, timing each key from when it was put.
class Board {
 public:
  Board(int master, const std::string& stream) : master_(master), stream_(stream) {}

  void Flood() {
    for (size_t at = 0; at < stream_.size();) {
      const ssize_t n = ::write(master_, stream_.data() + at, stream_.size() - at);
      if (n <= 0) return;
      at += static_cast<size_t>(n);
    }
  }
  // Keys are 'k'; the terminal's own replies to the stream are skipped.
  void ReadKeys(const std::atomic<bool>& stop, std::atomic<int64_t>& keyArrivedNs) {
    while (!stop) {
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, 20) != 1) continue;
      char bytes[256];
      const ssize_t n = ::read(master_, bytes, sizeof bytes);
      if (n <= 0) return;
      if (std::find(bytes, bytes + n, 'k') != bytes + n) {
        keyArrivedNs = Steady::now().time_since_epoch().count();
      }
    }
  }

 private:
  int master_;
  const std::string& stream_;
};

Figures Run(const std::string& stream, GlyphRasterizer& rasterizer, int cellWidth) {
  testing::PseudoTerminal pty;
  Terminal t(
      SteadyClockMs, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }, rasterizer);
  t.ApplyGeometry({80, 24, cellWidth, 16});
  t.Rings.TxQueued = [&t] { t.Worker.Wake(); };
  t.Port.WakeWorker = [&t] { t.Worker.Wake(); };
  t.Worker.Start();
  t.Port.OpenPort(pty.Path, 4000000, 8, 0, 1);
  Board board(pty.Master(), stream);
  std::atomic<bool> stop{false};
  std::atomic<int64_t> keyArrivedNs{0};
  std::thread reader([&] { board.ReadKeys(stop, keyArrivedNs); });
  const auto start = Steady::now();
  std::thread writer([&] { board.Flood(); });

  Figures f;
  auto lastKey = Steady::now();
  const auto total = static_cast<int64_t>(stream.size());
  for (auto quietSince = Steady::now(); t.Pipeline.Taken() < total && MsSince(quietSince) < 2000;) {
    const auto tick = Steady::now();
    const int64_t before = t.Pipeline.Taken();
    t.Pipeline.Drain(SteadyClockMs());
    ShowChangedRows(t.TextPixels);
    if (t.Pipeline.Taken() != before) quietSince = Steady::now();
    if (MsSince(lastKey) > 50 && keyArrivedNs == 0) {
      lastKey = Steady::now();
      keyArrivedNs = -lastKey.time_since_epoch().count();
      t.Rings.TxPut("k");
    }
    if (keyArrivedNs > 0) {
      f.keyMs.push_back((keyArrivedNs + 0.0 - lastKey.time_since_epoch().count()) / 1e6);
      keyArrivedNs = 0;
    }
    const double left = kTickMs - MsSince(tick);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
  }
  f.seconds = MsSince(start) / 1000;
  f.taken = t.Pipeline.Taken();
  writer.join();
  stop = true;
  reader.join();
  t.Port.ClosePort();
  return f;
}

}  // namespace
}  // namespace vekta

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  vekta::QtGlyphRasterizer rasterizer;
  rasterizer.SetFont(vekta::TerminalFont(QStringLiteral("Monospace"), 13));
  const int cellWidth = rasterizer.HashSize().width();
  struct Stream {
    const char* name;
    std::string bytes;
  };
  const std::vector<Stream> streams = {
      {"plain text", vekta::bench::PlainTextStream({vekta::kStreamBytes})},
      {"editor redraws", vekta::bench::EditorStream({vekta::kStreamBytes})},
      {"colour-heavy", vekta::bench::ColourStream({vekta::kStreamBytes})},
      {"scroll region", vekta::bench::ScrollRegionStream({vekta::kStreamBytes})},
      {"every pair", vekta::bench::EveryPairStream({vekta::kStreamBytes})},
  };
  std::printf("a flooded pseudo-terminal through the worker into the pipeline, 80 x 24, %d x 16\n",
              cellWidth);
  for (const Stream& s : streams) {
    vekta::Figures f = vekta::Run(s.bytes, rasterizer, cellWidth);
    std::sort(f.keyMs.begin(), f.keyMs.end());
    const double median = f.keyMs.empty() ? 0 : f.keyMs[f.keyMs.size() / 2];
    const double p95 = f.keyMs.empty() ? 0 : f.keyMs[f.keyMs.size() * 95 / 100];
    std::printf(
        "%-15s %6.1f MB/s  lost %lld of %zu bytes  key to board: %zu keys, median %.1f ms, "
        "95th percentile %.1f ms\n",
        s.name, static_cast<double>(f.taken) / f.seconds / 1e6,
        static_cast<long long>(static_cast<int64_t>(s.bytes.size()) - f.taken), s.bytes.size(),
        f.keyMs.size(), median, p95);
  }
  return 0;
}

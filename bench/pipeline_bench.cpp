// Throughput of the whole receive path (interpreters, character output, painting) at 80 x 24
// with 8 x 16 cells, for four kinds of stream, against the 4 Mbaud line rate.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "app/terminal.h"
#include "bench/pipeline_streams.h"
#include "screen/qt/qt_glyph_rasterizer.h"

namespace {

constexpr size_t kStreamBytes = 8u << 20;
constexpr double kLineRate = 400'000;  // bytes per second at 4 Mbaud, 8-N-1
// The fastest of several runs: on a shared machine the slower ones measure the neighbours.
constexpr int kRuns = 5;

double SecondsFor(const std::string& stream, vekta::GlyphRasterizer& rasterizer, int cellWidth,
                  int cellHeight) {
  vekta::Terminal terminal(
      vekta::SteadyClockMs, [] {}, rasterizer);
  terminal.Link.LinkState = vekta::kOnline;
  terminal.ApplyGeometry({80, 24, cellWidth, cellHeight});
  auto drainReplies = [&] { terminal.TxRing.Consume(terminal.TxRing.Pending()); };
  const auto start = std::chrono::steady_clock::now();
  for (size_t done = 0; done < stream.size(); done += 1 << 20) {
    terminal.ReceiveAll(std::string_view(stream).substr(done, 1 << 20));
    drainReplies();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  vekta::QtGlyphRasterizer rasterizer;
  // 13 pixels of the default font give an 8 x 15 cell; one extra row of pixels makes it 8 x 16.
  rasterizer.SetFont(vekta::TerminalFont(QStringLiteral("Monospace"), 13));
  const QSize hash = rasterizer.HashSize();
  const int cellWidth = hash.width();
  const int cellHeight = 16;
  std::printf("cell %d x %d (font 'Monospace' 13 px, %d x %d before adjustment)\n", cellWidth,
              cellHeight, hash.width(), hash.height());

  struct Stream {
    const char* name;
    std::string bytes;
  };
  const std::vector<Stream> streams = {
      {"plain text", vekta::bench::PlainTextStream(kStreamBytes)},
      {"editor redraws", vekta::bench::EditorStream(kStreamBytes)},
      {"colour-heavy", vekta::bench::ColourStream(kStreamBytes)},
      {"scroll region", vekta::bench::ScrollRegionStream(kStreamBytes)},
  };
  for (const Stream& s : streams) {
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run)
      seconds.push_back(SecondsFor(s.bytes, rasterizer, cellWidth, cellHeight));
    const double rate =
        static_cast<double>(s.bytes.size()) / *std::min_element(seconds.begin(), seconds.end());
    std::printf("%-15s %7.1f MB/s  %6.1f x the 4 Mbaud line rate\n", s.name, rate / 1e6,
                rate / kLineRate);
  }
  return 0;
}

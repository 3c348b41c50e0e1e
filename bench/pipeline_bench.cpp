// Throughput of the whole receive path (interpreters, character output, painting) for five kinds
// of stream, at two screen sizes and their cell sizes, beside libvterm's parser and screen fed the
// same bytes in the same run: libvterm keeps cells, not pixels, so it is the floor to beat.
// Our side fetches the changed rows' pixels once per window tick, as often as the window's paint
// pacing lets it, as the window does.
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QGuiApplication>

#include "app/geometry_choice.h"
#include "app/paint_pacer.h"
#include "app/qt/status_strip.h"
#include "app/terminal.h"
#include "app/window_layout.h"
#include "app/window_tick.h"
#include "bench/pipeline_streams.h"
#include "screen/qt/qt_glyph_rasterizer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kStreamBytes = 4u << 20;
constexpr size_t kChunk = 16u << 10;
// A run stops after this long, so that a slow path shows as a low rate instead of a long wait.
constexpr auto kRunLimit = std::chrono::milliseconds(1500);
// The fastest of several runs: on a shared machine the slower ones measure the neighbours.
constexpr int kRuns = 3;

struct Cell {
  int Width, Height;
  int FontPixels;
};

// Something that takes the stream a chunk at a time; made afresh for every run.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Finish() {}
};

class OurPipeline final : public Sink {
 public:
  OurPipeline(vekta::GlyphRasterizer& rasterizer, const vekta::ScreenGeometry& geometry)
      : terminal_(
            vekta::SteadyClockMs, [] {}, rasterizer) {
    terminal_.Link.LinkState = vekta::kOnline;
    terminal_.ApplyGeometry(geometry);
    // The window shows the blank screen before the first byte arrives. Left for the first tick,
    // that paint would land inside the run, as a flood's first paint of rows still blank.
    ShowChangedRows();
    shown_ = Clock::now();
  }
  void Write(std::string_view bytes) override {
    terminal_.ReceiveAll(bytes);
    terminal_.TxRing.Consume(terminal_.TxRing.Pending());
    if (Clock::now() - shown_ >= kTick && pacer_.Due(vekta::SteadyClockMs())) Finish();
  }
  // What the window does on a tick: fetch the pixels of the rows that changed.
  void Finish() override {
    const int64_t start = vekta::SteadyClockMs();
    ShowChangedRows();
    shown_ = Clock::now();
    pacer_.Painted(start, vekta::SteadyClockMs());
  }

 private:
  void ShowChangedRows() {
    vekta::TextLayer& text = terminal_.TextPixels;
    const uint64_t rows = text.TakeDirtyRows();
    text.DrawRows(rows);
    for (int r = 1; r <= text.Rows(); ++r) {
      if (rows >> (r - 1) & 1) text.RowPixels(r);
    }
  }

  static constexpr auto kTick = std::chrono::milliseconds(vekta::WindowTick::kIntervalMs);
  vekta::Terminal terminal_;
  Clock::time_point shown_ = Clock::now();
  vekta::PaintPacer pacer_;
};

// libvterm with its screen layer, in 8-bit mode, as the reference test drives it.
class Libvterm final : public Sink {
 public:
  Libvterm(int cols, int rows) : vt_(vterm_new(rows, cols)) {
    vterm_set_utf8(vt_, 0);
    vterm_screen_reset(vterm_obtain_screen(vt_), 1);
  }
  ~Libvterm() override { vterm_free(vt_); }
  Libvterm(const Libvterm&) = delete;
  Libvterm& operator=(const Libvterm&) = delete;
  void Write(std::string_view bytes) override {
    vterm_input_write(vt_, bytes.data(), bytes.size());
  }

 private:
  VTerm* vt_;
};

void FeedWhole(Sink& sink, const std::string& stream) {
  for (size_t done = 0; done < stream.size(); done += kChunk) {
    sink.Write(std::string_view(stream).substr(done, kChunk));
  }
}

// Bytes per second of the best run. A cold run starts on a fresh terminal, which draws its glyphs
// and fills its pixel memory on the way; a warm one has taken the stream once before its clock
// starts, as a terminal well into a long flood has.
double RateOf(const std::string& stream, bool warm,
              const std::function<std::unique_ptr<Sink>()>& make) {
  double best = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::unique_ptr<Sink> sink = make();
    if (warm) {
      FeedWhole(*sink, stream);
      sink->Finish();
    }
    const auto start = Clock::now();
    size_t done = 0;
    while (done < stream.size() && Clock::now() - start < kRunLimit) {
      sink->Write(std::string_view(stream).substr(done, kChunk));
      done += kChunk;
    }
    sink->Finish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    best = std::max(best, static_cast<double>(std::min(done, stream.size())) / seconds);
  }
  return best;
}

// The cell "#" measures in the terminal font at that pixel height.
Cell CellOf(vekta::QtGlyphRasterizer& rasterizer, int fontPixels) {
  rasterizer.SetFont(vekta::TerminalFont(QStringLiteral("Monospace"), fontPixels));
  const QSize hash = rasterizer.HashSize();
  return {hash.width(), hash.height(), fontPixels};
}

// The font dialog refuses a cell that would make the window overflow its monitor. The largest
// monitors sold show 7680 x 4320 pixels; their whole area is taken as the work area, and the
// window as undecorated, which leaves the most room. Of the sizes up to `largest`, the largest
// whose cell fits.
Cell LargestCellOnLargestMonitor(vekta::QtGlyphRasterizer& rasterizer, int cols, int rows,
                                 int largest) {
  constexpr int kMonitorWidth = 7680, kMonitorHeight = 4320;
  Cell cell{};
  for (int pixels = largest; pixels > 0; --pixels) {
    cell = CellOf(rasterizer, pixels);
    const vekta::WindowLayout layout =
        vekta::LayOutWindow(cols, rows, cell.Width, cell.Height, vekta::StatusStrip::TextHeight());
    const vekta::WindowOnMonitor window{
        kMonitorWidth,     kMonitorHeight,    0, 0, layout.Width, layout.Height,
        cols * cell.Width, rows * cell.Height};
    const vekta::TextRoom room = vekta::MeasureTextRoom(window, cols, rows);
    if (cell.Width <= room.MaxCellWidth && cell.Height <= room.MaxCellHeight) break;
  }
  return cell;
}

// A row is measured when its name ("160x60 37x71 colour storm") holds every word asked for on the
// command line: one row alone can then be profiled.
bool Wanted(const std::string& row, const std::vector<std::string>& words) {
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return row.find(word) != std::string::npos; });
}

void MeasureScreen(vekta::QtGlyphRasterizer& rasterizer, int cols, int rows, Cell cell,
                   const std::vector<std::string>& wanted) {
  using namespace vekta::bench;
  rasterizer.SetFont(vekta::TerminalFont(QStringLiteral("Monospace"), cell.FontPixels));
  const StreamShape shape{kStreamBytes, cols, rows};
  struct Workload {
    const char* name;
    std::string bytes;
  };
  const Workload workloads[] = {
      {"plain text", PlainTextStream(shape)},       {"editor redraws", EditorStream(shape)},
      {"colour storm", ColourStream(shape)},        {"scroll region", ScrollRegionStream(shape)},
      {"every pair+style", EveryPairStream(shape)},
  };
  const vekta::ScreenGeometry geometry{cols, rows, cell.Width, cell.Height};
  const auto ours = [&] { return std::make_unique<OurPipeline>(rasterizer, geometry); };
  const auto reference = [&] { return std::make_unique<Libvterm>(cols, rows); };
  for (const Workload& w : workloads) {
    const std::string row = std::to_string(cols) + "x" + std::to_string(rows) + " " +
                            std::to_string(cell.Width) + "x" + std::to_string(cell.Height) + " " +
                            w.name;
    if (!Wanted(row, wanted)) continue;
    std::printf("%3dx%-3d %2dx%-3d %-17s", cols, rows, cell.Width, cell.Height, w.name);
    for (const bool warm : {false, true}) {
      const double our = RateOf(w.bytes, warm, ours);
      const double their = RateOf(w.bytes, warm, reference);
      std::printf(" %9.2f %9.2f %7.2f", our / 1e6, their / 1e6, our / their);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  vekta::QtGlyphRasterizer rasterizer;
  // 13 pixels of the default font give an 8 x 15 cell; one extra row of pixels makes it 8 x 16.
  Cell small = CellOf(rasterizer, 13);
  small.Height = 16;
  // The font dialog takes sizes up to 99; as pixels, that is the largest cell it can make. A
  // screen of 160 x 60 such cells fits no monitor, so the dialog allows it a smaller one; the
  // largest cell is measured there too, for what a window larger than any monitor would cost.
  constexpr int kLargestFont = 99;
  const Cell large = CellOf(rasterizer, kLargestFont);
  const Cell largeAtMost = LargestCellOnLargestMonitor(rasterizer, 160, 60, kLargestFont);
  std::printf(
      "font 'Monospace': 13 px makes %dx%d cells, %d px %dx%d, %d px %dx%d (the largest "
      "that 160x60 cells fit on a 7680x4320 monitor)\n",
      small.Width, small.Height, large.FontPixels, large.Width, large.Height,
      largeAtMost.FontPixels, largeAtMost.Width, largeAtMost.Height);
  std::printf("%-7s %-6s %-17s %27s %27s\n", "", "", "", "cold", "warm");
  std::printf("%-7s %-6s %-17s %9s %9s %7s %9s %9s %7s\n", "screen", "cell", "workload", "ours",
              "libvterm", "ratio", "ours", "libvterm", "ratio");
  std::printf("%-7s %-6s %-17s %9s %9s %7s %9s %9s %7s\n", "", "", "", "MB/s", "MB/s", "", "MB/s",
              "MB/s", "");
  const std::vector<std::string> wanted(argv + 1, argv + argc);
  for (const Cell& cell : {small, large}) MeasureScreen(rasterizer, 80, 24, cell, wanted);
  for (const Cell& cell : {small, largeAtMost, large}) {
    MeasureScreen(rasterizer, 160, 60, cell, wanted);
  }
  return 0;
}

// vektalink-headless: the terminal's receive path and screen without a window, for tests,
// benchmarks and scripts that capture what a board prints.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/qt/terminal_panel.h"
#include "app/terminal.h"
#include "screen/qt/qt_glyph_rasterizer.h"
#include "tools/headless/headless_options.h"
#include "tools/headless/port_session.h"

namespace vekta {
namespace {

// Raised by the signal handlers, which can reach nothing else.
volatile std::sig_atomic_t interrupted = 0;

int Fail(const std::string& message) {
  std::fprintf(stderr, "vektalink-headless: %s\n", message.c_str());
  return 1;
}

bool ReadInput(const std::string& path, std::string& bytes) {
  std::ostringstream buffer;
  if (path == "-") {
    buffer << std::cin.rdbuf();
    bytes = buffer.str();
    return !std::cin.bad();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  buffer << file.rdbuf();
  bytes = buffer.str();
  return !file.bad();
}

// The file whose bytes the run uses: received without a device, sent or pasted with one.
const std::string& InputPath(const HeadlessOptions& o) {
  if (o.Port.empty()) return o.Input;
  return o.Paste.empty() ? o.Send : o.Paste;  // --load and --save read and write their own
}

QImage TextImage(TextLayer& text) {
  QImage image(text.Width(), text.Height(), QImage::Format_RGB32);
  QPainter painter(&image);
  for (int r = 1; r <= text.Rows(); ++r)
    painter.drawImage(0, (r - 1) * text.CellHeight(), RowImage(text, r));
  return image;
}

QImage Composite(Terminal& t) {
  QImage image = TextImage(t.TextPixels);
  if (t.Graphics.Visible()) {
    QPainter painter(&image);
    painter.drawImage(0, 0, GraphicsImage(t.Graphics));
  }
  return image;
}

bool SavePng(const QImage& image, const std::string& path) {
  return image.save(QString::fromStdString(path), "PNG");
}

// What one run received, and in how long.
struct Reception {
  uint64_t Bytes = 0;
  double Seconds = 0;
};

void PrintStats(const Reception& r, bool fromDevice) {
  const double perSecond = r.Seconds > 0 ? static_cast<double>(r.Bytes) / r.Seconds : 0.0;
  if (fromDevice) {
    std::printf("stats %llu bytes %.3f s %.0f bytes/s\n", static_cast<unsigned long long>(r.Bytes),
                r.Seconds, perSecond);
  } else {
    std::printf("stats %llu bytes %.3f s %.1f MB/s\n", static_cast<unsigned long long>(r.Bytes),
                r.Seconds, perSecond / 1e6);
  }
}

// The input as an online board would have sent it.
Reception ReceiveInput(Terminal& state, const std::string& input) {
  state.Link.LinkState = kOnline;
  const auto start = std::chrono::steady_clock::now();
  state.ReceiveAll(input);
  return {input.size(),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

// The images and the replies the options ask for; the first that cannot be written fails the run.
int WriteOutputs(const HeadlessOptions& options, Terminal& state, const std::string& replies) {
  const std::pair<const std::string&, std::function<QImage()>> images[] = {
      {options.PngText, [&] { return TextImage(state.TextPixels); }},
      {options.PngGraphics, [&] { return GraphicsImage(state.Graphics); }},
      {options.PngComposite, [&] { return Composite(state); }},
  };
  for (const auto& [path, image] : images) {
    if (!path.empty() && !SavePng(image(), path)) return Fail("cannot write " + path);
  }
  if (!options.Replies.empty()) {
    std::ofstream out(options.Replies, std::ios::binary);
    out << replies;
    if (!out.flush()) return Fail("cannot write " + options.Replies);
  }
  return 0;
}

int Run(const HeadlessOptions& options) {
  std::string input;
  const std::string& inputPath = InputPath(options);
  if (!inputPath.empty() && !ReadInput(inputPath, input)) {
    return Fail("cannot read " + inputPath + ": " + std::strerror(errno));
  }
  QtGlyphRasterizer rasterizer;
  rasterizer.SetFont(TerminalFont(QString::fromStdString(options.FontName), options.FontPixels));
  const QSize hash = rasterizer.HashSize();
  ScreenGeometry geometry{options.Cols, options.Rows, hash.width() + options.ExtraWidth,
                          hash.height() + options.ExtraHeight};
  if (geometry.CellWidth < 1 || geometry.CellHeight < 1) return Fail("the cell would be empty");

  std::string replies;
  Terminal* terminal = nullptr;
  // Without a device, standing in for the serial worker: whatever the terminal queues is taken
  // as sent.
  auto sendQueued = [&] {
    uint8_t chunk[256];
    while (const int32_t n = terminal->TxRing.Peek(chunk, sizeof chunk)) {
      replies.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(n));
      terminal->TxRing.Consume(n);
    }
  };
  EventPump pump = sendQueued;
  Terminal state(
      SteadyClockMs, [&] { pump(); }, rasterizer);
  terminal = &state;
  state.Trace.SetMode(options.Diagnostics);
  // Held back until the screen text is out, unless it has a file of its own.
  std::ostringstream heldTrace;
  std::ofstream traceFile;
  if (options.Trace.empty()) {
    state.Trace.RedirectTo(heldTrace);
  } else {
    traceFile.open(options.Trace, std::ios::binary);
    if (!traceFile) return Fail("cannot write " + options.Trace);
    state.Trace.RedirectTo(traceFile);
  }
  state.ApplyGeometry(geometry);

  Reception reception;
  std::string failure;
  if (options.Port.empty()) {
    reception = ReceiveInput(state, input);
    sendQueued();
  } else {
    // A run on a device ends with its screen dump also when it is interrupted.
    std::signal(SIGINT, [](int) { interrupted = 1; });
    std::signal(SIGTERM, [](int) { interrupted = 1; });
    PortSession session(state, interrupted);
    pump = [&] { session.Pump(); };
    const PortSessionResult result = session.Run(options, input);
    if (!result.Error.empty()) return Fail(result.Error);
    reception = {result.Received, result.Seconds};
    failure = result.Failure;
  }

  for (int r = 1; r <= state.Screen.Rows(); ++r)
    std::printf("%s\n", state.Screen.MirrorRowText(r).c_str());
  std::printf("cursor %d %d\n", state.Screen.CursorRow(), state.Screen.CursorCol());
  if (options.Stats) PrintStats(reception, !options.Port.empty());
  const std::string trace = heldTrace.str();
  std::fwrite(trace.data(), 1, trace.size(), stdout);
  std::fflush(stdout);
  if (traceFile.is_open() && !traceFile.flush()) return Fail("cannot write " + options.Trace);
  const int written = WriteOutputs(options, state, replies);
  if (written != 0 || failure.empty()) return written;
  return Fail(failure);
}

}  // namespace
}  // namespace vekta

int main(int argc, char** argv) {
  std::string error;
  const auto options =
      vekta::ParseHeadlessOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "vektalink-headless: %s\n", error.c_str());
    return 2;
  }
  if (options->Help) {
    std::fputs(vekta::kHeadlessUsage, stdout);
    return 0;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  return vekta::Run(*options);
}

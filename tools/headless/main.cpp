// vektalink-headless: the terminal's receive path and screen without a window, for tests,
// benchmarks and scripts that capture what a board prints.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/qt/terminal_panel.h"
#include "app/terminal.h"
#include "screen/qt/qt_glyph_rasterizer.h"
#include "tools/headless/headless_files.h"
#include "tools/headless/headless_options.h"
#include "tools/headless/port_session.h"

namespace vekta {
namespace {

// Raised by the signal handlers, which can reach nothing else.
volatile std::sig_atomic_t interrupted = 0;

int Fail(const std::string& message, int status = kExitFailed) {
  std::fprintf(stderr, "vektalink-headless: %s\n", message.c_str());
  return status;
}

// A device that went away has its own exit status, with or without --seconds, so that a script
// can tell it from a run that ended as asked.
int DeviceWent(const PortSessionResult& result) {
  return Fail(result.DeviceReason,
              result.Device == DeviceEnd::HungUp ? kExitHungUp : kExitDeviceVanished);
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

// Encoded first, so that a file that cannot take the bytes fails the run like any other output.
std::string SavePng(const QImage& image, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return "cannot encode " + path + " as PNG";
  return WriteFile(path, std::string_view(png.constData(), static_cast<size_t>(png.size())));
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

// Received in pieces of whole worker reads, as ReceiveAll takes them.
constexpr size_t kInputPiece = SerialWorker::kChunk * 256;

// The input as an online board would have sent it; a transfer prompt takes the ring over, and
// what follows it is not shown.
Reception ReceiveInput(Terminal& state, InputFile& input) {
  state.Link.LinkState = kOnline;
  Reception reception;
  for (std::string_view piece = input.Next(); !piece.empty() && !state.Transfers.XmodemPending;
       piece = input.Next()) {
    const auto start = std::chrono::steady_clock::now();
    state.ReceiveAll(piece);
    reception.Seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    reception.Bytes += piece.size();
  }
  return reception;
}

// The images and the replies the options ask for; the first that cannot be written fails the run.
int WriteOutputs(const HeadlessOptions& options, Terminal& state, const std::string& replies) {
  const std::pair<const std::string&, std::function<QImage()>> images[] = {
      {options.PngText, [&] { return TextImage(state.TextPixels); }},
      {options.PngGraphics, [&] { return GraphicsImage(state.Graphics); }},
      {options.PngComposite, [&] { return Composite(state); }},
  };
  for (const auto& [path, image] : images) {
    if (path.empty()) continue;
    if (const std::string error = SavePng(image(), path); !error.empty()) return Fail(error);
  }
  if (options.Replies.empty()) return 0;
  const std::string error = WriteFile(options.Replies, replies);
  return error.empty() ? 0 : Fail(error);
}

int Run(const HeadlessOptions& options) {
  const std::string& inputPath = InputPath(options);
  InputFile input(inputPath, kInputPiece);
  // A device run sends or pastes the file whole; without one it is received as it is read.
  std::string whole;
  if (!inputPath.empty() && !input.Open()) return Fail(input.Error());
  if (!options.Port.empty() && !inputPath.empty() && !input.ReadRest(whole)) {
    return Fail(input.Error());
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
  PortSessionResult device;
  if (options.Port.empty()) {
    reception = ReceiveInput(state, input);
    if (!input.Error().empty()) return Fail(input.Error());
    sendQueued();
  } else {
    // A run on a device ends with its screen dump also when it is interrupted.
    std::signal(SIGINT, [](int) { interrupted = 1; });
    std::signal(SIGTERM, [](int) { interrupted = 1; });
    PortSession session(state, interrupted);
    pump = [&] { session.Pump(); };
    device = session.Run(options, whole);
    if (!device.Error.empty()) return Fail(device.Error);
    reception = {device.Received, device.Seconds};
  }

  for (int r = 1; r <= state.Screen.Rows(); ++r)
    std::printf("%s\n", state.Screen.MirrorRowText(r).c_str());
  std::printf("cursor %d %d\n", state.Screen.CursorRow(), state.Screen.CursorCol());
  if (options.Stats) PrintStats(reception, !options.Port.empty());
  const std::string trace = heldTrace.str();
  std::fwrite(trace.data(), 1, trace.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    return Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  }
  if (traceFile.is_open() && !traceFile.flush()) return Fail("cannot write " + options.Trace);
  const int written = WriteOutputs(options, state, replies);
  if (written != 0) return written;
  if (!device.Failure.empty()) return Fail(device.Failure);
  return device.Device == DeviceEnd::Stayed ? kExitDone : DeviceWent(device);
}

}  // namespace
}  // namespace vekta

int main(int argc, char** argv) {
  std::string error;
  const auto options =
      vekta::ParseHeadlessOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "vektalink-headless: %s\n", error.c_str());
    return vekta::kExitUsage;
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

// Graphics commands on a layer of random geometry. The first bytes choose the geometry, the link
// and trace state, and whether the rest is fed as it is or read as a series of well-formed
// commands with numbers from small to extreme (so that the drawing code, not only the parser,
// meets every kind of value). Checks: no crash, nothing handed on beyond one failed string, and
// every pixel left as a stored value (black, or opaque).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "datapath/byte_ring.h"
#include "datapath/ring_io.h"
#include "datapath/traces.h"
#include "graphics/graphics_layer.h"
#include "graphics/vekta_interpreter.h"
#include "tests/support/renew.h"

namespace vekta {
namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::string_view Rest() const {
    return {reinterpret_cast<const char*>(data_ + at_), size_ - std::min(at_, size_)};
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Kept for the process and renewed for every input: allocating the rings and a layer took far
// longer than most inputs take to run. The layer keeps its pixels while its size stays.
struct Rig {
  Rig() {
    rings.SetBoardListening([this] { return online && !pasting; });
  }
  void Restart(int traceMode, int width, int height) {
    traceText.str("");
    testing::Renew(trace, traceText);
    trace.SetMode(traceMode);
    testing::Renew(rx);
    testing::Renew(tx);
    testing::Renew(vekta, graphics, rings, trace);
    if (graphics.Width() == width && graphics.Height() == height) {
      graphics.ClearGraphicsLayer();
      graphics.SetInk(255, 0, 0, 1);
      graphics.MoveTo(0, 0);
    } else {
      graphics.Resize(width, height);
    }
    graphics.TakeChanged();
  }
  bool online = false;
  bool pasting = false;
  std::ostringstream traceText;
  DiagnosticTrace trace{traceText};
  RxRingBuffer rx;
  TxRingBuffer tx;
  // The pump stands in for the serial worker, so a reply never waits for room.
  RingIo rings{rx, tx, [] { return int64_t{0}; }, [this] { tx.DiscardPending(); }};
  GraphicsLayer graphics;
  VektaInterpreter vekta{graphics, rings, trace};
};

// A number near the layer most of the time, now and then one of the extremes.
std::string Number(Bytes& in) {
  const uint8_t pick = in.Next();
  const uint8_t high = in.Next();
  const uint8_t low = in.Next();
  const int32_t small = static_cast<int8_t>(high) * 8 + low % 8;
  switch (pick % 8) {
    case 0:
      return std::to_string(INT32_MIN);
    case 1:
      return std::to_string(INT32_MAX);
    case 2:
      return std::to_string(static_cast<int32_t>(uint32_t{high} << 24 | uint32_t{low} << 16));
    case 3:
      return std::to_string(small) + "." + std::to_string(low) + "e" + std::to_string(pick % 5 - 2);
    default:
      return std::to_string(small);
  }
}

std::string WellFormedCommand(Bytes& in) {
  static constexpr char kLetters[] = "?ACDFILMPS";
  const char letter = kLetters[in.Next() % 10];
  std::string command = "\x10" + std::string(1, letter);
  for (int i = 0; i < VektaParameterCount(letter); ++i) command += " " + Number(in);
  return command + "\r";
}

void Feed(Rig& rig, std::string_view bytes) {
  for (const char c : bytes) {
    if (rig.vekta.Feed(static_cast<uint8_t>(c)).size() > kMaxCommandString + 1) std::abort();
  }
}

}  // namespace
}  // namespace vekta

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vekta;
  Bytes in(data, size);
  const int cols = 40 + in.Next() % 121, rows = 16 + in.Next() % 45;
  // Small cells, up to 320 x 240 pixels: a fill scans its whole region, so the layer's area sets
  // the time of most inputs, while the clipping a large layer would exercise is reached anyway
  // through the extreme numbers.
  const int cellWidth = 1 + in.Next() % 2, cellHeight = 1 + in.Next() % 4;
  const uint8_t flags = in.Next();
  static const auto rig = std::make_unique<Rig>();
  rig->Restart(flags & 1 ? kDiagnosticsCodes : kDiagnosticsOff, cols * cellWidth,
               rows * cellHeight);
  rig->online = (flags & 2) != 0;
  rig->pasting = (flags & 4) != 0;

  if (flags & 8) {
    for (int n = 0; n < 64 && !in.Empty(); ++n) Feed(*rig, WellFormedCommand(in));
  } else {
    Feed(*rig, in.Rest());
  }

  // The layer was all black before: only what changed can hold anything else.
  GraphicsLayer& layer = rig->graphics;
  const PixelRect changed = layer.TakeChanged();
  for (int y = changed.Top; y < changed.Bottom; ++y) {
    const uint32_t* row = layer.Pixels() + static_cast<size_t>(y) * layer.Width();
    for (int x = changed.Left; x < changed.Right; ++x) {
      if (row[x] != 0 && row[x] >> 24 != 0xFF) std::abort();
    }
  }
  return 0;
}

// Random received bytes through the escape interpreter and character output, on a screen whose
// size comes from the first two bytes; after every byte the screen must still be coherent.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/support/reused_terminal.h"

namespace vekta {
namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

bool OneOf(int value, int a, int b, int c) {
  return value == a || value == b || value == c;
}

// A tab may carry the cursor past the pending-wrap column, up to the next tab stop.
void CheckScreen(const Terminal& t) {
  const TextScreen& s = t.Screen;
  const int lastCol = std::max(s.Cols() + 1, (s.Cols() + 7) / 8 * 8 + 1);
  Require(s.CursorCol() >= 1 && s.CursorCol() <= lastCol, "cursor column");
  Require(s.CursorRow() >= 1 && s.CursorRow() <= s.Rows(), "cursor row");
  Require(s.ScrollTop() >= 1 && s.ScrollTop() < s.ScrollBottom() && s.ScrollBottom() <= s.Rows(),
          "scroll region");
  Require(t.Vt.EscapeBuffer().size() <= VtInterpreter::kMaxSequence, "sequence length");
  Require(OneOf(t.Vt.Mouse().ReportMode, kMouseOff, kMouseX10, kMouseVt200), "report mode");
  Require(OneOf(t.Vt.Mouse().Encoding, kEncodingDefault, kEncodingSgr, kEncodingUrxvt),
          "mouse encoding");
  const Pen& pen = s.CurrentPen();
  Require(pen.Fg >= 0 && pen.Fg <= 7 && pen.Bg >= 0 && pen.Bg <= 7, "colour index");
}

void CheckMirror(const TextScreen& s) {
  for (int row = 1; row <= s.Rows(); ++row) {
    for (const char cell : s.MirrorRowText(row)) {
      Require(cell >= 0x20 && cell <= 0x7E, "mirror holds printable characters only");
    }
  }
}

}  // namespace
}  // namespace vekta

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vekta::ScreenGeometry;
  if (size < 2) return 0;
  const int cols = ScreenGeometry::kMinCols +
                   data[0] % (ScreenGeometry::kMaxCols - ScreenGeometry::kMinCols + 1);
  const int rows = ScreenGeometry::kMinRows +
                   data[1] % (ScreenGeometry::kMaxRows - ScreenGeometry::kMinRows + 1);
  static vekta::testing::ReusedTerminal reused;
  // Small cells: the reset before every input clears the picture.
  auto& terminal = reused.At({cols, rows, 2, 4});
  vekta::Terminal& t = *terminal.T;
  t.Link.LinkState = vekta::kOnline;
  // Stands in for the serial worker, so that replies never wait for room.
  terminal.OnPump = [&t] { t.TxRing.Consume(t.TxRing.Pending()); };
  for (size_t i = 2; i < size; ++i) {
    t.Pipeline.Process(data[i]);
    vekta::CheckScreen(t);
  }
  vekta::CheckMirror(t.Screen);
  return 0;
}

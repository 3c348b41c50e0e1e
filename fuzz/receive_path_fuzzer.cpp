// Arbitrary received bytes through the whole receive path at a geometry taken from the input:
// nothing may crash, read out of bounds or leave the screen in an impossible state.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/support/fakes.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int cols = 40 + data[0] % 121;
  const int rows = 16 + data[1] % 45;
  vekta::testing::TestTerminal t(cols, rows);
  // The serial worker sends what the terminal answers.
  t.OnPump = [&t] { t.T->TxRing.Consume(t.T->TxRing.Pending()); };
  t.T->Link.LinkState = data[2] & 1 ? vekta::kOnline : vekta::kOffline;
  if (data[2] & 2) t.T->Pipeline.Watch().Arm(1000);
  t.T->ReceiveAll(std::string_view(reinterpret_cast<const char*>(data + 3), size - 3));

  const vekta::TextScreen& s = t.T->Screen;
  const int lastTabStop = (s.Cols() + 7) / 8 * 8 + 1;  // a tab may pass Cols + 1 on odd widths
  Check(s.CursorRow() >= 1 && s.CursorRow() <= s.Rows());
  Check(s.CursorCol() >= 1 && s.CursorCol() <= std::max(s.Cols() + 1, lastTabStop));
  Check(s.ScrollTop() >= 1 && s.ScrollTop() <= s.ScrollBottom() && s.ScrollBottom() <= s.Rows());
  for (int r = 1; r <= s.Rows(); ++r) {
    for (int c = 1; c <= s.Cols(); ++c) Check(s.MirrorAt(c, r) >= 0x20 && s.MirrorAt(c, r) <= 0x7E);
  }
  Check(t.T->Pipeline.Watch().Text().size() <= 31);
  return 0;
}

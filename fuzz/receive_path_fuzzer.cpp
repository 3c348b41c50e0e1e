// Arbitrary received bytes through the whole receive path at a geometry taken from the input:
// nothing may crash, read out of bounds or leave the screen in an impossible state.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/support/reused_terminal.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static vekta::testing::ReusedTerminal reused;
  // Small cells: the reset before every input clears both pictures.
  auto& t = reused.At({40 + data[0] % 121, 16 + data[1] % 45, 2, 4});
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
    for (const char c : s.MirrorRowText(r)) Check(c >= 0x20 && c <= 0x7E);
  }
  Check(t.T->Pipeline.Watch().Text().size() <= 31);
  return 0;
}

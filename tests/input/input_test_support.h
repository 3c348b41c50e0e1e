// Helpers shared by the keyboard and mouse tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/support/fakes.h"

namespace vekta::testing {

inline void GoOnline(Terminal& t) {
  t.Link.LinkState.store(kOnline, std::memory_order_release);
}

// The board sets the mouse word as it does, with private modes; they are not traced.
inline void BoardSetsModes(Terminal& t, std::initializer_list<std::string_view> modes) {
  const int traced = t.Trace.Mode();
  t.Trace.SetMode(kDiagnosticsOff);
  for (std::string_view mode : modes) {
    for (char c : "\x1b[" + std::string(mode)) t.Pipeline.Process(static_cast<uint8_t>(c));
  }
  t.Trace.SetMode(traced);
}
inline void SetReportMode(Terminal& t, int mode) {
  if (mode == kMouseOff) BoardSetsModes(t, {"?9l", "?1000l"});
  if (mode == kMouseX10) BoardSetsModes(t, {"?9h"});
  if (mode == kMouseVt200) BoardSetsModes(t, {"?1000h"});
}
inline void SetEncoding(Terminal& t, int encoding) {
  if (encoding == kEncodingDefault) BoardSetsModes(t, {"?1006l", "?1015l"});
  if (encoding == kEncodingSgr) BoardSetsModes(t, {"?1006h"});
  if (encoding == kEncodingUrxvt) BoardSetsModes(t, {"?1015h"});
}

}  // namespace vekta::testing

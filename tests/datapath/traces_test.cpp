/*
 * Pins down the exact text of the diagnostic output: the coloured dump of received bytes, the PASS
 * and FAIL lines for sequences and commands, and the lines for mouse reports. The free functions
 * write to a string stream and are compared character by character, colour codes included. The
 * last test goes through DiagnosticTrace, which stands in front of them and lets each kind through
 * only in its own mode.
 */
#include "datapath/traces.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "datapath/mouse_modes.h"

namespace vekta {
namespace {

const std::string E = "\x1b";
const std::string N = E + "[0m";

std::string Dump(std::string_view bytes, TimeOfDay at = {0, 0, 0, 0}) {
  std::ostringstream out;
  DumpRxData(out, bytes, at);
  return out.str();
}

// Drops the header line, which holds the time and the byte count, so that tests of the body need
// not repeat it.
std::string Body(const std::string& dump) {
  return dump.substr(dump.find('\n') + 1);
}

TEST(DumpRxData, HeaderBodyAndEndOfAChunk) {
  const std::string dump = Dump("\x1b[2J\r\nA", {14, 3, 7, 45});
  // The seven bytes are ESC, [, 2, J, CR, LF and A. Printable bytes each get a reset in front,
  // while the named ones here change background from one to the next: ESC 44, CR 46, LF 44.
  EXPECT_EQ(dump, E + "[1;33m14:03:07.045ms   7 bytes" + N + "\n" +    //
                      E + "[44m<ESC>" + N + "[" + N + "2" + N + "J" +  //
                      E + "[46m<CR>" + E + "[44m<LF>" + N + "A" + N + "\n\n");
}

TEST(DumpRxData, NamesEveryKindOfByte) {
  struct Case {
    std::string bytes;
    std::string token;
  };
  // Bytes without a short name appear as two upper-case hex digits. The zero byte needs the count
  // constructor, since a plain literal would end at it and give an empty string.
  const Case cases[] = {
      {"\xB0", "<0xB0>"}, {std::string(1, '\0'), "<0x00>"},
      {"\x0C", "<0x0C>"}, {"\x07", "<BEL>"},
      {"\x08", "<BS>"},   {"\x09", "<TAB>"},
      {"\x7F", "<DEL>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Body(Dump(c.bytes)), E + "[44m" + c.token + N + "\n\n") << c.token;
  }
}

TEST(DumpRxData, WrapsAfterSeventyTwoColumns) {
  const std::string body72 = Body(Dump(std::string(72, 'x')));
  // The dump ends in two newlines, so finding the first one at size - 2 means that no line break
  // came earlier.
  EXPECT_EQ(body72.find('\n'), body72.size() - 2) << "72 printable bytes fit on one line";

  std::string expected;
  for (int i = 0; i < 72; ++i) expected += N + "x";
  expected += N + "\n" + N + "y" + N + "\n\n";
  EXPECT_EQ(Body(Dump(std::string(72, 'x') + "y")), expected);
}

TEST(DumpRxData, WideTokensWrapWhenTheyWouldPassTheEdge) {
  // 70 printable columns, then a 6-wide token: 76 > 72, so it starts a new line.
  const std::string body = Body(Dump(std::string(70, 'x') + "\x01"));
  EXPECT_NE(body.find(N + "\n" + E + "[44m<0x01>"), std::string::npos);
}

// The CR that ends a command is left out of the line, so a command with it and one without it look
// alike. The literals are split after \x10 because the c of clear would otherwise be read as
// another hex digit.
TEST(Traces, PassAndFailLines) {
  std::ostringstream out;
  TraceEscapeAccepted(out, "\x1b[2J");
  TraceEscapeRejected(out, "\x1b[?5A");
  TraceCommandAccepted(out,
                       "\x10"
                       "clear 0,0,10,10\r");
  TraceCommandRejected(out,
                       "\x10"
                       "clear\r");
  TraceCommandRejected(out,
                       "\x10"
                       "overflowing");
  EXPECT_EQ(out.str(), "PASS: <ESC>[2J\n" +                         //
                           E + "[41mFAIL: <ESC>[?5A" + N + "\n" +   //
                           "PASS: <DLE>clear 0,0,10,10\n" +         //
                           E + "[41mFAIL: <DLE>clear" + N + "\n" +  //
                           E + "[41mFAIL: <DLE>overflowing" + N + "\n");
}

TEST(Traces, MouseReportLines) {
  struct Case {
    MouseReportTrace report;
    std::string line;
  };
  // The default encoding shows its sums unresolved in columns eight wide, and a release adds 3 to
  // the button: 32+3+8 for modifier 8. URXVT prints the sum, so modifier 4 gives 36 on a press and
  // 32 + 3 + 4 = 39 on a release. SGR keeps the button value and marks a release with a small m.
  const Case cases[] = {
      {{true, kMouseX10, kEncodingDefault, 0, 12, 5},
       "mouse DOWN, mode = X10, data = <ESC>[M    32+0   32+12    32+5"},
      {{true, kMouseVt200, kEncodingDefault, 16, 160, 60},
       "mouse DOWN, mode = VT200, data = <ESC>[M   32+16  32+160   32+60"},
      {{true, kMouseX10, kEncodingSgr, 0, 12, 5},
       "mouse DOWN, mode = X10/SGR, data = <ESC>[<0;12;5M"},
      {{true, kMouseVt200, kEncodingSgr, 4, 12, 5},
       "mouse DOWN, mode = VT200/SGR, data = <ESC>[<4;12;5M"},
      {{true, kMouseX10, kEncodingUrxvt, 0, 3, 4},
       "mouse DOWN, mode = X10/URXVT, data = <ESC>[32;3;4M"},
      {{true, kMouseVt200, kEncodingUrxvt, 4, 3, 4},
       "mouse DOWN, mode = VT200/URXVT, data = <ESC>[36;3;4M"},
      {{false, kMouseVt200, kEncodingDefault, 8, 1, 1},
       "mouse UP, mode = VT200, data = <ESC>[M  32+3+8    32+1    32+1"},
      {{false, kMouseVt200, kEncodingSgr, 0, 12, 5},
       "mouse UP, mode = VT200/SGR, data = <ESC>[<0;12;5m"},
      {{false, kMouseVt200, kEncodingUrxvt, 4, 3, 4},
       "mouse UP, mode = VT200/URXVT, data = <ESC>[39;3;4M"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    TraceMouseReport(out, c.report);
    EXPECT_EQ(out.str(), c.line + "\n");
  }
}

TEST(DiagnosticTrace, WritesEachKindOnlyInItsMode) {
  std::ostringstream out;
  DiagnosticTrace trace(out);
  // Offers one event of each kind, in the order in which the last comparison expects the lines.
  auto everything = [&] {
    trace.RxData("x");
    trace.EscapeAccepted("\x1b[A");
    trace.CommandAccepted("\x10?\r");
    trace.MouseReport({true, kMouseX10, kEncodingSgr, 0, 1, 1});
  };
  everything();
  EXPECT_EQ(out.str(), "");

  trace.SetMode(kDiagnosticsRxData);
  everything();
  // The header carries a time of day that the call does not pass in, so the test looks for parts
  // of the text instead of the whole.
  EXPECT_NE(out.str().find("1 bytes"), std::string::npos);
  EXPECT_EQ(out.str().find("PASS"), std::string::npos);
  EXPECT_EQ(out.str().find("mouse"), std::string::npos);

  // Empties the stream, so that the exact comparison below sees only what the new mode wrote.
  out.str("");
  trace.SetMode(kDiagnosticsCodes);
  everything();
  EXPECT_EQ(out.str(),
            "PASS: <ESC>[A\nPASS: <DLE>?\nmouse DOWN, mode = X10/SGR, data = <ESC>[<0;1;1M\n");
}

}  // namespace
}  // namespace vekta

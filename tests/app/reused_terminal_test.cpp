// A terminal handed out again must be indistinguishable from a new one: what it holds, and how
// it answers bytes that reveal what it keeps hidden (a saved cursor, a command under way).
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/reused_terminal.h"

namespace vekta {
namespace {

// Equality is the generated one and compares member by member, so a part of the terminal counts in
// these tests only if it has a member here. Observe fills the struct by position, so a new member
// must go at the same place in both lists.
struct Observed {
  std::string Text;
  int CursorCol, CursorRow, ScrollTop, ScrollBottom;
  Pen Attributes;
  bool InsertMode, CursorVisible;
  int MouseReport, MouseEncoding;
  bool InEscape;
  std::string EscapeBuffer;
  std::optional<std::pair<int, int>> SavedCursor;
  bool InCommand, SwallowLf;
  std::string CommandBuffer;
  bool WatchArmed;
  std::string WatchText;
  bool XmodemPending;
  uint32_t Ink;
  int32_t InkWidth;
  int32_t PenX, PenY;
  bool GraphicsShown;
  std::vector<uint32_t> GraphicsPixels, TextPixels;
  uint8_t LastChar;
  std::string Sent;
  bool operator==(const Observed&) const = default;
};

// Copies the state into plain values, which stay as they were when the terminal is used further or
// handed out again. The pixel count is multiplied in size_t so that a large layer cannot overflow
// int.
Observed Observe(testing::TestTerminal& t) {
  Terminal& s = *t.T;
  const GraphicsLayer& g = s.Graphics;
  std::optional<std::pair<int, int>> saved;
  // Without a saved cursor the optional stays empty, which compares unequal to a cursor saved at
  // 0, 0.
  if (s.Vt.SavedCursor()) saved = {{s.Vt.SavedCursor()->Col, s.Vt.SavedCursor()->Row}};
  return {t.Text(),
          s.Screen.CursorCol(),
          s.Screen.CursorRow(),
          s.Screen.ScrollTop(),
          s.Screen.ScrollBottom(),
          s.Screen.CurrentPen(),
          s.Screen.InsertMode,
          s.Screen.CursorVisible,
          s.Vt.Mouse().ReportMode,
          s.Vt.Mouse().Encoding,
          s.Vt.InEscape(),
          std::string(s.Vt.EscapeBuffer()),
          saved,
          s.Vekta.InCommand(),
          s.Vekta.SwallowLF(),
          std::string(s.Vekta.CommandBuffer()),
          s.Pipeline.Watch().Armed(),
          std::string(s.Pipeline.Watch().Text()),
          s.Transfers.XmodemPending,
          g.Ink(),
          g.PenWidth(),
          g.PenPosition().X,
          g.PenPosition().Y,
          g.Visible(),
          {g.Pixels(), g.Pixels() + static_cast<size_t>(g.Width()) * g.Height()},
          s.TextPixels.Export(),
          s.Screen.LastChar,
          testing::TakeSent(s)};
}

// Bytes whose effect depends on what a terminal kept from before: a restore of the saved cursor,
// a position report, a line from the graphics pen, the layer size, an ENQ.
constexpr char kProbe[] =
    "\x1b"
    "8A\x1b[6n\x10"
    "D 9 9\r\n\x10?\r\x05XMODEM RECEIVE\r\n";

// This changes the terminal it looks at, so it must come after the plain Observe of the same one.
// Both sides get the same link state and watch, which then add no difference of their own. The
// probe's literal is split after its escapes because a hex escape takes in the hex digits that
// follow it: the 8, A and D would be swallowed. The saved cursor case below splits off its 7 for
// the same reason.
Observed Probed(testing::TestTerminal& t) {
  t.T->Link.LinkState = kOnline;
  t.T->Pipeline.Watch().Arm(1000);
  t.T->ReceiveAll(kProbe);
  return Observe(t);
}

struct LeftBehind {
  const char* what;
  std::string bytes;
};

// GoogleTest finds this overload through the namespace of the type and prints the label instead of
// the raw bytes.
void PrintTo(const LeftBehind& c, std::ostream* out) {
  *out << c.what;
}

class ReusedTerminalIsNew : public ::testing::TestWithParam<LeftBehind> {};

TEST_P(ReusedTerminalIsNew, AfterTheBytesOfAnEarlierInput) {
  const ScreenGeometry geometry{60, 20, 4, 6};
  testing::ReusedTerminal reused;
  testing::TestTerminal& used = reused.At(geometry);
  used.T->Link.LinkState = kOnline;
  used.T->Pipeline.Watch().Arm(1000);
  used.T->ReceiveAll(GetParam().bytes);
  testing::TestTerminal fresh;
  fresh.T->ApplyGeometry(geometry);
  // If the used terminal still looked like a fresh one here, the comparisons below would pass even
  // with no reset at all, so the test stops.
  ASSERT_NE(Observe(used), Observe(fresh)) << "the bytes leave nothing behind";

  // From here on both names refer to one object, so the state left by the earlier bytes can no
  // longer be read through the first.
  testing::TestTerminal& again = reused.At(geometry);
  EXPECT_EQ(&again, &used) << "the terminal is kept";
  EXPECT_EQ(Observe(again), Observe(fresh));
  EXPECT_EQ(Probed(again), Probed(fresh));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ReusedTerminalIsNew,
    ::testing::Values(
        LeftBehind{"text and cursor", "hello\r\nworld"}, LeftBehind{"escape under way", "\x1b[12"},
        LeftBehind{"saved cursor",
                   "\x1b[5;7H\x1b"
                   "7"},
        LeftBehind{"modes pen and region", "\x1b[?1000h\x1b[?1006h\x1b[31;1m\x1b[3;9r\x1b[4h"},
        LeftBehind{"graphics command under way", "\x10L 1 2"},
        LeftBehind{"line feed after a command", "\x10P 3 3\r"},
        LeftBehind{"graphics pen and ink", "\x10I 1 2 3 4\r\x10M 50 60\r"},
        LeftBehind{"prompt half seen", "XMODEM REC"}, LeftBehind{"prompt seen", "XMODEM SEND\r\n"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
      // must differ within the suite. The label "saved cursor" becomes saved_cursor.
      std::string name;
      for (const char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

// A geometry other than the last one resizes the kept terminal to what a new one would be.
TEST(ReusedTerminal, AtAnotherGeometryIsANewTerminalOfThatGeometry) {
  testing::ReusedTerminal reused;
  reused.At({80, 24, 8, 16}).T->ReceiveAll("\x1b[44m\x1b[2Jtext\x10P 5 5\r");
  const ScreenGeometry other{120, 40, 2, 4};
  testing::TestTerminal& again = reused.At(other);
  testing::TestTerminal fresh;
  fresh.T->ApplyGeometry(other);
  // The geometry is no member of Observed, so it needs a check of its own.
  EXPECT_EQ(again.T->Screen.Geometry(), other);
  EXPECT_EQ(Observe(again), Observe(fresh));
  EXPECT_EQ(Probed(again), Probed(fresh));
}

}  // namespace
}  // namespace vekta

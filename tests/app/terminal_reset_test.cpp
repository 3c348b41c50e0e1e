/*
 * Checks what a terminal reset restores, what it drops and what it leaves alone. The parameterised
 * tests send bytes to one of two terminals built alike, reset it and compare snapshots of both.
 * The others prepare rings, log, paste or trace by hand and call Reset() directly; where they need
 * a link, they just set its state to online.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "app/clear_reset.h"
#include "tests/support/fakes.h"

namespace vekta {
namespace {

// Everything a reset puts back, as one comparable record.
struct ResetState {
  Pen Attributes;
  int ScrollTop, ScrollBottom;
  bool InsertMode, CursorVisible;
  int MouseReport, MouseEncoding;
  uint32_t Ink;
  int32_t InkWidth;
  bool GraphicsShown;
  uint32_t GraphicsPixel;
  int CursorCol, CursorRow;
  std::string Text;
  // The defaulted comparison covers all the fields, so one added to the record is checked as soon
  // as StateOf fills it.
  bool operator==(const ResetState&) const = default;
};

// The values are matched to the fields by position, so their order must follow the declaration;
// swapping two neighbouring ints would still compile. The single pixel sampled, 3,3, is the one
// the "drawing" case names in its bytes.
ResetState StateOf(testing::TestTerminal& t) {
  const Terminal& s = *t.T;
  return {s.Screen.CurrentPen(),     s.Screen.ScrollTop(),
          s.Screen.ScrollBottom(),   s.Screen.InsertMode,
          s.Screen.CursorVisible,    s.Vt.Mouse().ReportMode,
          s.Vt.Mouse().Encoding,     s.Graphics.Ink(),
          s.Graphics.PenWidth(),     s.Graphics.Visible(),
          s.Graphics.ColourAt(3, 3), s.Screen.CursorCol(),
          s.Screen.CursorRow(),      t.Text()};
}

struct SetByBytes {
  const char* what;
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SetByBytes. Failures then show the short name, not raw escape bytes.
void PrintTo(const SetByBytes& c, std::ostream* out) {
  *out << c.what;
}

class ResetRestores : public ::testing::TestWithParam<SetByBytes> {};

// A terminal that received these bytes is, after the reset, as a new one.
TEST_P(ResetRestores, WhatTheBytesSet) {
  testing::TestTerminal fresh, t;
  t.T->ReceiveAll(GetParam().bytes);
  // Guards against an empty pass: if the bytes were ignored, both snapshots would already match
  // before the reset.
  ASSERT_NE(StateOf(t), StateOf(fresh)) << "the bytes change nothing the reset restores";
  ClearReset(*t.T, ClearResetEntry::ResetTerminal);
  EXPECT_EQ(StateOf(t), StateOf(fresh));
  EXPECT_TRUE(t.T->Screen.CursorMoved()) << "the cursor block is to follow it home";
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ResetRestores,
    ::testing::Values(
        SetByBytes{"text", "hello\r\nworld"}, SetByBytes{"pen", "\x1b[1;2;4;7;31;42m"},
        SetByBytes{"default background kept by the clear", "\x1b[44m\x1b[2J"},
        SetByBytes{"scroll region", "\x1b[5;10r"}, SetByBytes{"insert mode", "\x1b[4h"},
        SetByBytes{"hidden cursor", "\x1b[?25l"}, SetByBytes{"mouse report", "\x1b[?1000h"},
        SetByBytes{"mouse encoding", "\x1b[?1006h"}, SetByBytes{"ink", "\x10I 1 2 3 5\r\n"},
        SetByBytes{"drawing", "\x10P 3 3\r\n"}, SetByBytes{"cursor", "\x1b[12;40H"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores here, so "mouse report" becomes
      // mouse_report. Names must also be unique, so two cases may not differ only in punctuation
      // or spaces.
      std::string name;
      for (const char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

// What is not the reset's to touch stays: the saved cursor, the Vekta pen, the colour settings.
TEST(TerminalReset, LeavesTheSavedCursorThePenPositionAndTheColours) {
  testing::TestTerminal t;
  // The literal is split after \x1b because a hex escape takes in all the hex digits that follow,
  // and the 7 would become part of it. ESC 7 saves the cursor at row 5, column 6.
  t.T->ReceiveAll(
      "\x1b[5;6H\x1b"
      "7\x10M 30 40\r\n");
  // Set directly, after the bytes, so the pen can only show 3 later if the reset reads the current
  // setting.
  t.T->Screen.DefaultFg = 3;
  t.T->Screen.DimMode = 2;
  t.T->Reset();
  ASSERT_TRUE(t.T->Vt.SavedCursor().has_value());
  EXPECT_EQ(t.T->Vt.SavedCursor()->Row, 5);
  EXPECT_EQ(t.T->Vt.SavedCursor()->Col, 6);
  EXPECT_EQ(t.T->Graphics.PenPosition().X, 30);
  EXPECT_EQ(t.T->Graphics.PenPosition().Y, 40);
  EXPECT_EQ(t.T->Screen.CurrentPen().Fg, 3) << "the pen takes the chosen default colour";
  EXPECT_EQ(t.T->Screen.DimMode, 2);
}

TEST(TerminalReset, EmptiesBothRingsAndKeepsTheLink) {
  testing::TestTerminal t;
  t.T->Link.LinkState = kOnline;
  t.T->RxRing.PushAll(reinterpret_cast<const uint8_t*>("pending"), 7);
  ASSERT_TRUE(t.T->Rings.TxPut("typed"));
  t.T->Reset();
  EXPECT_TRUE(t.T->RxRing.Empty());
  EXPECT_TRUE(t.T->TxRing.Empty());
  EXPECT_TRUE(t.T->Link.Online());
  // The pause must not outlast the reset.
  EXPECT_FALSE(t.T->Link.WorkerPaused.load());
}

TEST(TerminalReset, StopsLoggingWithTheFileClosedAndComplete) {
  const auto path = std::filesystem::temp_directory_path() / "vekta-reset-log.txt";
  testing::TestTerminal t;
  t.T->Log.Start(path.string());
  t.T->ReceiveAll("kept\r\n");
  t.T->Reset();
  EXPECT_FALSE(t.T->Log.Active());
  // Sent before the file is read, so a log that was still writing would show up as extra text.
  t.T->ReceiveAll("after\r\n");
  std::ifstream file(path);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(text, "kept\r\n");
  std::filesystem::remove(path);
}

TEST(TerminalReset, CancelsAPasteSoNothingMoreOfItIsSent) {
  testing::TestTerminal t;
  t.T->Link.LinkState = kOnline;
  // Long enough to be still running after two ticks, so that the reset lands in the middle of the
  // paste.
  t.T->Paste.Start(std::string(2000, 'x') + "\r");
  t.T->Paste.Tick();
  t.T->Paste.Tick();
  ASSERT_TRUE(t.T->Transfers.Paste.Running());
  t.T->Reset();
  EXPECT_FALSE(t.T->Transfers.Paste.Running());
  EXPECT_TRUE(t.T->TxRing.Empty()) << "what was queued but not sent is dropped";
  // Five ticks over two seconds give a paste that was merely held up the chance to go on sending.
  for (int i = 0; i < 5; ++i) {
    t.Time.Advance(400);
    t.T->Paste.Tick();
  }
  EXPECT_EQ(testing::TakeSent(*t.T), "");
}

class ResetTrace : public ::testing::TestWithParam<int> {};

TEST_P(ResetTrace, WritesTheGeometryAndHomeOnlyWithTheCodesTrace) {
  // The size is passed explicitly so that the geometry expected in the trace is known.
  testing::TestTerminal t(100, 30);
  std::ostringstream out;
  t.T->Trace.RedirectTo(out);
  t.T->Trace.SetMode(GetParam());
  t.T->ReceiveAll("\x1b[7;9H");
  // Drops what the cursor move itself traced. The move also takes the cursor away from home, so
  // Xpos=1, Ypos=1 has to come from the reset.
  out.str("");
  t.T->Reset();
  // The dump colours each byte; the text is what is left without the colours.
  const std::string trace = std::regex_replace(out.str(), std::regex("\x1b\\[[0-9;]*m"), "");
  const bool codes = GetParam() == kDiagnosticsCodes;
  EXPECT_EQ(trace.find("COLS=100, ROWS=30") != std::string::npos, codes) << trace;
  EXPECT_EQ(trace.find("Xpos=1, Ypos=1") != std::string::npos, codes) << trace;
  // In the other modes both searches return npos, and comparing npos with itself would fail.
  if (codes) {
    EXPECT_LT(trace.find("COLS="), trace.find("Xpos=")) << trace;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ResetTrace,
                         ::testing::Values(kDiagnosticsOff, kDiagnosticsRxData, kDiagnosticsCodes));

}  // namespace
}  // namespace vekta

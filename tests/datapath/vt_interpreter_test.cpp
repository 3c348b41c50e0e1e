/*
 * Feeds escape sequences to the interpreter on a small screen and compares what they can change:
 * text, cursor, pen, modes, scroll region and replies. One table holds the expected behaviour;
 * each entry arrives whole, byte by byte and in random pieces, each time on a fresh Board, and has
 * to end the same way. The tests after it cover what the table cannot express: a board that does
 * not listen, the trace lines, the time of the last sequence, and a handler that feeds the
 * interpreter again while a report waits for room.
 */
#include "datapath/vt_interpreter.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/datapath/vt_rig.h"

namespace vekta {
namespace {

// The table below has these limits written into its numbers, such as column 41 for a full row and
// region 1..16, so a change of size means changing those cases too.
constexpr int kCols = 40, kRows = 16;
const std::string E = "\x1b";
const std::string CSI = E + "[";
// The last row has no line end, so the cursor stays on row 3 until a case moves it.
const std::string kFill = "abcdef\r\nabcdef\r\nabcdef";
const std::string kLines = "1\r\n2\r\n3\r\n4";

// The interpreter on a screen of kCols x kRows, collecting what it answers a listening board.
struct Board {
  Board() {
    // A report that waits for room gets it only when something empties the transmit ring, so each
    // pass of the pump collects what was sent. The hook holds a pointer to this Board, which
    // therefore must stay where it was built.
    rig.Rings->OnPump = [this] { Replies += rig.Rings->TakeSent(); };
  }
  void Receive(std::string_view bytes) {
    rig.Receive(bytes);
    // Collects what was queued without any wait, when the hook above did not run.
    Replies += rig.Rings->TakeSent();
  }

  testing::VtRig rig{kCols, kRows};
  std::string Replies;
};

// The state an escape sequence can change besides the text and the cursor.
std::map<std::string, std::string> StateOf(const testing::VtRig& rig) {
  const TextScreen& s = rig.Screen;
  // Pads to two digits, so that no mode at all reads 0x00, as the table writes it.
  auto hex = [](int v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%.2X", v);
    return std::string(text);
  };
  return {
      {"fg", std::to_string(s.CurrentPen().Fg)},
      {"bg", std::to_string(s.CurrentPen().Bg)},
      {"style", std::to_string(s.CurrentPen().FontStyle)},
      {"dim", std::to_string(s.CurrentPen().Dim)},
      {"rev", std::to_string(s.CurrentPen().Reverse)},
      {"ins", std::to_string(s.InsertMode)},
      {"vis", std::to_string(s.CursorVisible)},
      {"mouse", hex(rig.Vt.Mouse().ReportMode)},
      {"enc", hex(rig.Vt.Mouse().Encoding)},
      {"region", std::to_string(s.ScrollTop()) + ".." + std::to_string(s.ScrollBottom())},
  };
}

// Text laid out as printed from the home position, kCols to a row.
std::vector<std::string> Wrapped(const std::string& text) {
  // Used for a failed sequence longer than a row: the 251 characters of the last case fill six
  // rows of 40 and leave 11 on the seventh, which puts the cursor at column 12.
  std::vector<std::string> rows;
  for (size_t at = 0; at < text.size(); at += kCols) rows.push_back(text.substr(at, kCols));
  return rows;
}

struct Case {
  std::string name;
  std::string input;
  std::vector<std::string> rows;  // the first rows of the screen; the others are blank
  // Both count from 1. The column can be kCols + 1: after 40 characters in a row the cursor stands
  // at 41 with the wrap still pending, and the position report says 41 as well.
  int row, col;                   // the cursor
  // Compared in every case, so an entry that leaves it out also asserts that the board gets no
  // answer.
  std::string replies = "";
  std::string state = "";  // "key=value ..." of StateOf that must hold
};

// A sequence that fails comes out as text without its ESC and moves the cursor along: "ab"
// followed by ESC [?5A shows "ab[?5A", six characters, so the cursor is at column 7. Control bytes
// in it still act: when CR interrupts, the row holds "ab[12", the cursor returns to column 1 and X
// replaces the a. Lengths count from the ESC: 2 + 247 + 1 = 250 bytes are still carried out, and
// their count of 0 moves up one row, from 5 to 4. The table is built at the first call and shared
// by reference afterwards.
const std::vector<Case>& Cases() {
  // clang-format off
  static const std::vector<Case> cases = {
      // Cursor movement.
      {"up one", CSI + "5;3H" + CSI + "A", {}, 4, 3},
      {"up zero moves one", CSI + "5;3H" + CSI + "0A", {}, 4, 3},
      {"up with ? fails", "ab" + CSI + "?5A", {"ab[?5A"}, 1, 7},
      {"up past row 1", CSI + "3;1H" + CSI + "4A", {}, 1, 1},
      {"up stops at the region top", CSI + "5;12r" + CSI + "8H" + CSI + "10A", {}, 5, 1},
      {"up from above the region", CSI + "5;12r" + CSI + "3H" + CSI + "10A", {}, 1, 1},
      {"down stops at the region bottom", CSI + "5;12r" + CSI + "8H" + CSI + "10B", {}, 12, 1},
      {"down from above the region", CSI + "5;12r" + CSI + "2H" + CSI + "30B", {}, 12, 1},
      {"down from below the region", CSI + "5;12r" + CSI + "14H" + CSI + "10B", {}, 16, 1},
      {"forward stops at the last column", CSI + "1;38H" + CSI + "5C", {}, 1, 40},
      {"back past column 1", CSI + "1;5H" + CSI + "6D", {}, 1, 1},
      {"largest count", CSI + "9;9H" + CSI + "2147483647D", {}, 9, 1},
      {"count beyond 32 bits fails", CSI + "2147483648D", {"[2147483648D"}, 1, 13},
      {"position", CSI + "5;10H", {}, 5, 10},
      {"position with empty row", CSI + ";7H", {}, 1, 7},
      {"position with row only", CSI + "5H", {}, 5, 1},
      {"position with f", CSI + "5;10f", {}, 5, 10},
      {"position clamped", CSI + "99;99H", {}, 16, 40},
      {"position zero", CSI + "9;9H" + CSI + "0;0H", {}, 1, 1},
      {"position ignores the region", CSI + "5;12r" + CSI + "2;3H", {}, 2, 3},
      {"position with three fields fails", CSI + "1;2;3H", {"[1;2;3H"}, 1, 8},

      // Erasing; the cursor stays.
      {"erase below", kFill + CSI + "2;3H" + CSI + "J", {"abcdef", "ab"}, 2, 3},
      {"erase below, explicit", kFill + CSI + "2;3H" + CSI + "0J", {"abcdef", "ab"}, 2, 3},
      {"erase above", kFill + CSI + "2;3H" + CSI + "1J", {"", "   def", "abcdef"}, 2, 3},
      {"erase screen", kFill + CSI + "2;3H" + CSI + "2J", {}, 2, 3},
      {"erase mode 3 fails", CSI + "3J", {"[3J"}, 1, 4},
      {"erase line right", kFill + CSI + "2;3H" + CSI + "K", {"abcdef", "ab", "abcdef"}, 2, 3},
      {"erase line left", kFill + CSI + "2;3H" + CSI + "1K", {"abcdef", "   def", "abcdef"}, 2, 3},
      {"erase line", kFill + CSI + "2;3H" + CSI + "2K", {"abcdef", "", "abcdef"}, 2, 3},
      {"erase line with ? fails", CSI + "?2K", {"[?2K"}, 1, 5},
      {"erase characters", "abcdef" + CSI + "1;2H" + CSI + "3X", {"a   ef"}, 1, 2},

      // Inserting and deleting.
      {"insert characters", "abcdef" + CSI + "1;3H" + CSI + "2@", {"ab  cdef"}, 1, 3},
      {"delete characters", "abcdef" + CSI + "1;3H" + CSI + "2P", {"abef"}, 1, 3},
      {"insert more than the line holds", "abcdef" + CSI + "1;3H" + CSI + "999@", {"ab"}, 1, 3},
      {"insert a line", kLines + CSI + "2H" + CSI + "L", {"1", "", "2", "3", "4"}, 2, 1},
      {"delete lines", kLines + CSI + "2H" + CSI + "2M", {"1", "4"}, 2, 1},
      {"insert within the region", kLines + CSI + "1;3r" + CSI + "2H" + CSI + "L",
       {"1", "", "2", "4"}, 2, 1},
      {"insert below the region does nothing", kLines + CSI + "1;2r" + CSI + "4H" + CSI + "LZ",
       {"1", "2", "3", "Z"}, 4, 2},

      // Modes.
      {"insert mode", "abc" + CSI + "1H" + CSI + "4hXY", {"XYabc"}, 1, 3, "", "ins=1"},
      {"insert mode off", CSI + "4h" + CSI + "4lXY", {"XY"}, 1, 3, "", "ins=0"},
      {"cursor hidden", CSI + "?25l", {}, 1, 1, "", "vis=0"},
      {"cursor shown", CSI + "?25l" + CSI + "?25h", {}, 1, 1, "", "vis=1"},
      {"a list of modes fails", CSI + "?25;1000h", {"[?25;1000h"}, 1, 11, "", "vis=1 mouse=0x00"},
      {"an unknown mode fails", CSI + "?7h", {"[?7h"}, 1, 5},
      {"VT200 survives resetting X10", CSI + "?1000h" + CSI + "?9l", {}, 1, 1, "", "mouse=0x10"},
      {"X10 replaces VT200", CSI + "?1000h" + CSI + "?9h", {}, 1, 1, "", "mouse=0x01"},
      {"resetting the active mode", CSI + "?9h" + CSI + "?9l", {}, 1, 1, "", "mouse=0x00"},
      {"URXVT replaces SGR", CSI + "?1006h" + CSI + "?1015h", {}, 1, 1, "", "enc=0x10"},
      {"SGR comes back", CSI + "?1015h" + CSI + "?1006h", {}, 1, 1, "", "enc=0x01"},
      {"resetting SGR leaves URXVT", CSI + "?1015h" + CSI + "?1006l", {}, 1, 1, "", "enc=0x10"},
      {"encoding and reports are apart", CSI + "?1006h" + CSI + "?9h" + CSI + "?1000l",
       {}, 1, 1, "", "mouse=0x01 enc=0x01"},

      // Graphic rendition.
      {"bold, reset, underline", CSI + "1;31m" + CSI + "1;;4m", {}, 1, 1, "", "style=4 fg=7"},
      {"every attribute", CSI + "1;2;4;5;7;31;44m", {}, 1, 1, "", "style=5 dim=1 rev=1 fg=1 bg=4"},
      {"only 0 switches off", CSI + "1;2;7m" + CSI + "22;27;90m",
       {}, 1, 1, "", "style=1 dim=1 rev=1 fg=7"},
      {"an empty list resets", CSI + "1;7;31m" + CSI + "m", {}, 1, 1, "", "style=0 rev=0 fg=7"},
      {"default colours", CSI + "31;44m" + CSI + "39;49m", {}, 1, 1, "", "fg=7 bg=0"},
      {"a field out of range reads as 0", CSI + "1;99999999999;4m", {}, 1, 1, "", "style=4"},
      {"? in a rendition fails", CSI + "?1m", {"[?1m"}, 1, 5, "", "style=0"},
      {"a failed rendition changes nothing", CSI + "1;31m" + CSI + "4;?0m", {"[4;?0m"}, 1, 7, "",
       "style=1 fg=1"},

      // Position report.
      {"position report", CSI + "3;5H" + CSI + "6n", {}, 3, 5, CSI + "3;5R"},
      {"report in the pending-wrap state", CSI + "3H" + std::string(40, 'x') + CSI + "6n",
       {"", "", std::string(40, 'x')}, 3, 41, CSI + "3;41R"},
      {"other reports fail", CSI + "5n", {"[5n"}, 1, 4},

      // Scroll region.
      {"region homes the cursor", CSI + "9;9H" + CSI + "5;12r", {}, 1, 1, "", "region=5..12"},
      {"region reset", CSI + "5;12r" + CSI + "9;9H" + CSI + "r", {}, 1, 1, "", "region=1..16"},
      {"region with one field fails", CSI + "5r", {"[5r"}, 1, 4, "", "region=1..16"},
      {"inverted region only homes", CSI + "5;12r" + CSI + "9;9H" + CSI + "10;5r",
       {}, 1, 1, "", "region=5..12"},
      {"one-row region only homes", CSI + "9;9H" + CSI + "5;5r", {}, 1, 1, "", "region=1..16"},
      {"region bounds are clamped", CSI + "0;99r", {}, 1, 1, "", "region=1..16"},
      {"line feeds scroll only the region", CSI + "2;3r" + "a\r\nb\r\nc\r\nd",
       {"a", "c", "d"}, 3, 2},

      // Save and restore.
      {"restore", CSI + "1;31m" + CSI + "3;4H" + E + "7" + CSI + "0m" + CSI + "9;9H" + E + "8",
       {}, 3, 4, "", "fg=1 style=1"},
      {"restore once only",
       CSI + "31m" + CSI + "3;4H" + E + "7" + E + "8" + CSI + "9;9H" + CSI + "32m" + E + "8",
       {}, 9, 9, "", "fg=7"},
      {"restore without save", CSI + "1;7;31;44m" + CSI + "9;9H" + E + "8",
       {}, 9, 9, "", "fg=7 bg=0 style=0 rev=0"},
      {"pending wrap restored to the last column",
       std::string(40, 'x') + E + "7" + CSI + "5H" + E + "8", {std::string(40, 'x')}, 1, 40},

      // Index, next line, reverse index.
      {"index", CSI + "3;5H" + E + "D", {}, 4, 5},
      {"index at the region bottom", kLines + CSI + "1;3r" + CSI + "3H" + E + "D",
       {"2", "3", "", "4"}, 3, 1},
      {"index below the region", kLines + CSI + "1;2r" + CSI + "4;2H" + E + "D",
       {"2", "", "3", "4"}, 4, 2},
      {"next line", CSI + "3;5H" + E + "E", {}, 4, 1},
      {"next line at the region bottom", kLines + CSI + "1;3r" + CSI + "3;2H" + E + "E",
       {"2", "3", "", "4"}, 3, 1},
      {"reverse index", CSI + "3;5H" + E + "M", {}, 2, 5},
      {"reverse index at the region top", kLines + CSI + "2;4r" + CSI + "2H" + E + "M",
       {"1", "", "2", "3"}, 2, 1},
      {"reverse index above the region", kLines + CSI + "3;4r" + CSI + "1;2H" + E + "M",
       {"1", "2", "", "3"}, 1, 2},

      // Failures come out as text; PutChar ignores the ESC and carries out a control byte.
      {"character set selection", "a" + E + "(B", {"a(B"}, 1, 4},
      {"interrupted by CR", "ab" + CSI + "12\rX", {"Xb[12"}, 1, 2},
      {"a second ESC ends the sequence", CSI + "1" + CSI + "2J", {"[1[2J"}, 1, 6},
      {"ESC ESC", E + E + "[2J", {"[2J"}, 1, 4},
      {"private final byte", CSI + "=c", {"[=c"}, 1, 4},
      {"space ends a sequence", CSI + "1 q", {"[1 q"}, 1, 5},
      {"unknown final byte", CSI + "1S", {"[1S"}, 1, 4},
      {"250 bytes are still a sequence", CSI + "5H" + CSI + std::string(247, '0') + "A", {}, 4, 1},
      {"251 bytes fail", CSI + std::string(249, '0') + "A",
       Wrapped("[" + std::string(249, '0') + "A"), 7, 12},
  };
  // clang-format on
  return cases;
}

// A copy of the end state as plain values, since the Board it came from is gone when the results
// are compared.
struct Outcome {
  std::string text;
  int row, col;
  std::string replies;
  std::map<std::string, std::string> state;
};

Outcome Feed(const std::vector<std::string>& pieces) {
  // A new Board for each run keeps modes, pen and region of one case from reaching the next.
  Board board;
  for (const std::string& piece : pieces) board.Receive(piece);
  // Every input has to end between sequences; a sequence still open would hold back bytes that
  // belong on the screen.
  EXPECT_FALSE(board.rig.Vt.InEscape());
  return {board.rig.Display.Text(), board.rig.Screen.CursorRow(), board.rig.Screen.CursorCol(),
          board.Replies, StateOf(board.rig)};
}

// The input whole, byte by byte, and cut at random points.
std::vector<std::pair<std::string, std::vector<std::string>>> Splits(const std::string& input,
                                                                     std::mt19937& random) {
  std::vector<std::pair<std::string, std::vector<std::string>>> splits;
  splits.push_back({"whole", {input}});
  std::vector<std::string> bytes;
  for (char c : input) bytes.emplace_back(1, c);
  splits.push_back({"byte by byte", bytes});
  for (int n = 0; n < 3; ++n) {
    std::vector<std::string> pieces;
    for (size_t at = 0; at < input.size();) {
      // Pieces are one to six bytes long, so cuts can fall inside a sequence as well as between
      // two. substr shortens the last piece: with 7 bytes and lengths 4 and 5 the second piece has
      // 3 bytes, and the loop ends with at = 9.
      const size_t length = 1 + random() % 6;
      pieces.push_back(input.substr(at, length));
      at += length;
    }
    splits.push_back({"random split " + std::to_string(n), pieces});
  }
  return splits;
}

std::string ExpectedText(const std::vector<std::string>& rows) {
  std::string text;
  // Each screen row gives one line, so an entry with no rows expects 16 newlines. Rows are written
  // without the blanks at their right end, while blanks at the left, as in "   def", count.
  for (int r = 0; r < kRows; ++r) text += (r < static_cast<int>(rows.size()) ? rows[r] : "") + "\n";
  return text;
}

TEST(VtInterpreter, CasesGiveTheSameResultHoweverTheyArrive) {
  // The fixed seed makes the cuts the same in every run, so a failure can be repeated. All cases
  // draw from this one generator, so a case inserted in the table changes the random cuts of those
  // behind it.
  std::mt19937 random(3);
  for (const Case& c : Cases()) {
    for (const auto& [how, pieces] : Splits(c.input, random)) {
      SCOPED_TRACE(c.name + ", " + how);
      // Not const, because looking up a key with [] below may insert it.
      Outcome got = Feed(pieces);
      EXPECT_EQ(got.text, ExpectedText(c.rows));
      EXPECT_EQ(got.row, c.row);
      EXPECT_EQ(got.col, c.col);
      EXPECT_EQ(got.replies, c.replies);
      std::istringstream wanted(c.state);
      // Reads the pairs split at blanks; an empty state gives no pass, so such a case says nothing
      // about modes or pen.
      for (std::string pair; wanted >> pair;) {
        const size_t eq = pair.find('=');
        // Rebuilds the pair from the actual value, so that a failure shows the key on both sides.
        // A key that StateOf does not supply reads as empty text and fails the comparison unless
        // the table also gives it no value.
        EXPECT_EQ(pair.substr(0, eq) + "=" + got.state[pair.substr(0, eq)], pair);
      }
    }
  }
}

TEST(VtInterpreter, ReportsOnlyWhileTheBoardListens) {
  for (const bool listening : {true, false}) {
    Board board;
    // Has to be set before the request arrives, since the interpreter decides on the reply while
    // it carries out the sequence.
    board.rig.Rings->Listening = listening;
    board.Receive(CSI + "6n");
    EXPECT_EQ(board.Replies, listening ? CSI + "1;1R" : "") << "listening " << listening;
    EXPECT_FALSE(board.rig.Vt.InEscape()) << "the sequence is carried out either way";
  }
}

TEST(VtInterpreter, TracesSequencesInTheCodesModeOnly) {
  // With the region set to rows 1 to 5 beforehand, the move to row 10 puts the cursor outside it,
  // so the L that follows has nothing to insert and is neither a PASS nor a FAIL. The ESC 7 behind
  // it shows that tracing goes on afterwards.
  const std::string input = CSI + "2J" + CSI + "?5A" + CSI + "10;1H" + CSI + "L" + E + "7";
  const std::string codes = "PASS: <ESC>[2J\n" + E + "[41mFAIL: <ESC>[?5A" + E + "[0m\n" +
                            "PASS: <ESC>[10;1H\n" + "PASS: <ESC>7\n";
  struct Case {
    int mode;
    bool traced;
  };
  for (const Case c : {Case{kDiagnosticsOff, false}, Case{kDiagnosticsRxData, false},
                       Case{kDiagnosticsCodes, true}}) {
    Board board;
    std::ostringstream& trace = board.rig.TraceText;
    board.rig.Trace.SetMode(c.mode);
    board.Receive(CSI + "1;5r");
    // Removes the line that setting the region may have left, so that only the input under test is
    // compared.
    trace.str("");
    board.Receive(input);
    if (c.traced) {
      EXPECT_EQ(trace.str(), codes) << "inserting lines outside the region leaves no line";
    } else {
      // Only the two words are looked for, so this branch makes no claim about other text in the
      // stream.
      EXPECT_EQ(trace.str().find("PASS"), std::string::npos) << "mode " << c.mode;
      EXPECT_EQ(trace.str().find("FAIL"), std::string::npos) << "mode " << c.mode;
    }
  }
}

TEST(VtInterpreter, LastEscapeTimeMarksSequencesCarriedOut) {
  Board board;
  const VtInterpreter& vt = board.rig.Vt;
  testing::FakeClock& time = board.rig.Rings->Time;
  const int64_t start = vt.LastEscapeTime();
  time.Advance(100);
  // The failure comes first and the two sequences that succeed come after it, so the stamp must be
  // the time of this call. They also leave the cursor on row 10, below the region 1..5, which the
  // void insert further down depends on.
  board.Receive(CSI + "?5A" + CSI + "1;5r" + CSI + "10H");
  EXPECT_EQ(vt.LastEscapeTime(), start + 100);
  time.Advance(100);
  // The clock has moved on by now, so a stamp set by either of these two calls would show as start
  // + 200.
  board.Receive(CSI + "?5A");
  board.Receive(CSI + "L");
  EXPECT_EQ(vt.LastEscapeTime(), start + 100) << "neither a failure nor a void insert counts";
  // An empty rendition is carried out as a reset, and that is enough to move the stamp.
  board.Receive(CSI + "m");
  EXPECT_EQ(vt.LastEscapeTime(), start + 200);
}

// The report waits for room in the transmit ring while handlers run; one of them may feed the
// interpreter again, and must find it between sequences.
TEST(VtInterpreter, TheSequenceHasEndedBeforeItsReportWaits) {
  Board board;
  // Queued while the ring is empty, so this put itself does not wait. The report of six bytes then
  // finds 100 pending and has to run the pump until the backlog has shrunk.
  board.rig.Rings->Rings.TxPut(std::string(100, '.'));  // a backlog, so that the report waits
  std::string fedMeanwhile;
  bool fed = false;
  // Replaces the hook that Board installed, so it has to collect the sent bytes itself; otherwise
  // the backlog would stay and the report would never find room.
  board.rig.Rings->OnPump = [&] {
    board.Replies += board.rig.Rings->TakeSent();
    // The flag is set before Feed is called, so x goes in once even if the pump runs again. The
    // result is copied into a string that outlives the hook.
    if (!std::exchange(fed, true)) fedMeanwhile = board.rig.Vt.Feed('x');
  };
  board.Receive(CSI + "6n");
  EXPECT_TRUE(fed);
  EXPECT_EQ(fedMeanwhile, "x") << "handed on as text, not taken into the sequence";
  // The x is absent here because Feed hands it back to its caller as text; the transmit ring holds
  // only the backlog and then the complete report.
  EXPECT_EQ(board.Replies, std::string(100, '.') + CSI + "1;1R");
  EXPECT_FALSE(board.rig.Vt.InEscape());
}

}  // namespace
}  // namespace vekta

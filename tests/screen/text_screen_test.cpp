/*
 * Sends byte strings, cursor moves and area operations to a text screen, then compares the
 * character mirror, cursor, scroll region, log and, in the pixel tests, the painted cells. Columns
 * and rows count from 1, and the default rig is 80 by 24. Each fixture test gets a new rig, so a
 * mode, pen or region set in one test does not reach the next. Tests that vary the size build
 * their own rig or terminal.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/fakes.h"
#include "tests/support/screen_rig.h"

namespace vekta {
namespace {

using testing::ScreenRig;
using testing::TestTerminal;

// s refers into rig, so rig has to stay declared first: members are initialised in declaration
// order.
struct ScreenTest : ::testing::Test {
  ScreenRig rig;
  TextScreen& s = rig.Screen;
  void Put(const std::string& bytes) { s.PutString(bytes); }
  void At(int col, int row) { s.GotoCursor(col, row); }
};

// Column 81 means that row 1 is full but the wrap is still owed. The next printable character pays
// it: b goes to column 1 of row 2 and the cursor ends in column 2.
TEST_F(ScreenTest, WritingTheLastColumnLeavesThePendingWrapColumn) {
  Put(std::string(80, 'a'));
  EXPECT_EQ(s.CursorCol(), 81);
  EXPECT_EQ(s.CursorRow(), 1);
  Put("b");
  EXPECT_EQ(s.MirrorAt(1, 2), 'b');
  EXPECT_EQ(s.CursorCol(), 2);
  EXPECT_EQ(s.CursorRow(), 2);
}

TEST_F(ScreenTest, WrapOnTheBottomOfTheRegionScrollsOnlyTheRegion) {
  s.SetScrollRegion(5, 10);
  At(1, 1);
  Put("top");
  At(1, 5);
  Put("first");
  At(1, 10);
  // The 80 z fill row 10 and q has to wrap at the region's bottom, so rows 5..10 move up by one.
  // The z row arrives in row 9, and "first" drops out of row 5 instead of moving into row 4.
  Put(std::string(80, 'z') + "q");
  // MirrorRowText leaves out trailing blanks, so a blank row compares equal to an empty string.
  EXPECT_EQ(s.MirrorRowText(1), "top");
  EXPECT_EQ(s.MirrorRowText(4), "") << "the row above the region keeps its place";
  EXPECT_EQ(s.MirrorRowText(9), std::string(80, 'z'));
  EXPECT_EQ(s.MirrorRowText(10), "q");
  EXPECT_EQ(s.CursorRow(), 10);
}

// Column 1 is the lower limit: a backspace there does not go back to the end of the previous row.
TEST_F(ScreenTest, BackspaceStaysOnTheRow) {
  Put(std::string(80, 'a') + "\b");
  EXPECT_EQ(s.CursorCol(), 80) << "from the pending-wrap column it lands on the last column";
  At(1, 3);
  Put("\b");
  EXPECT_EQ(s.CursorCol(), 1);
  EXPECT_EQ(s.CursorRow(), 3);
}

TEST_F(ScreenTest, TabsMoveToFixedStops) {
  struct Case {
    int cols, startCol, endCol, endRow;
  };
  // Stops lie at columns 1, 9, 17 and so on, whatever the width: from 77 the next is 81, and from
  // 41 it is 49 even though the screen has only 44 columns.
  const Case cases[] = {
      {80, 1, 9, 1},    // eight spaces
      {80, 77, 81, 1},  // lands in the pending-wrap column
      {80, 81, 9, 2},   // wraps first, then fills columns 1..8 of the next row
      {44, 41, 49, 1},  // beyond Cols + 1 when the width is not a multiple of 8
  };
  for (const Case& c : cases) {
    ScreenRig other(c.cols, 24);
    TextScreen& sc = other.Screen;
    // GotoCursor clamps to the last column, so it could not produce the start in column 81.
    testing::PlaceCursor(sc, c.startCol, 1);
    sc.PutString("\t");
    EXPECT_EQ(sc.CursorCol(), c.endCol) << c.cols << " cols from " << c.startCol;
    EXPECT_EQ(sc.CursorRow(), c.endRow) << c.cols << " cols from " << c.startCol;
  }
}

TEST_F(ScreenTest, TabsWriteSpacesOverTheSkippedCells) {
  Put(std::string(20, 'x'));
  At(1, 1);
  // The tab blanks columns 1..8 and leaves the other 12 x untouched.
  Put("\t");
  EXPECT_EQ(s.MirrorRowText(1), "        xxxxxxxxxxxx");
  At(1, 2);
  Put(std::string(12, 'y'));
  // The a fills column 80 and leaves the cursor in column 81, so the tab wraps first and then
  // blanks the first 8 of the 12 y in row 2.
  At(80, 1);
  Put("a\t");
  EXPECT_EQ(s.MirrorRowText(2), "        yyyy");
  ScreenRig narrow(44, 24);
  // The tab goes from column 41 to 49, past the 44 columns. That still counts as a pending wrap,
  // so Z lands in column 1 of row 2.
  narrow.Screen.PutString(std::string(40, 'x') + "\tZ");
  EXPECT_EQ(narrow.Screen.MirrorRowText(2), "Z") << "the next character after a far tab wraps";
}

TEST_F(ScreenTest, LineFeedBelowTheRegionStopsAtTheLastRowWithoutScrolling) {
  s.SetScrollRegion(2, 10);
  At(1, 1);
  Put("keep");
  At(5, 23);
  // The first line feed reaches row 24. The other two have no effect, because only the bottom row
  // of the region, here row 10, makes a line feed scroll.
  Put("\n\n\n");
  EXPECT_EQ(s.CursorRow(), 24);
  EXPECT_EQ(s.CursorCol(), 5) << "LF keeps the column";
  EXPECT_EQ(s.MirrorRowText(1), "keep");
  At(1, 10);
  // On row 10 the line feed does scroll rows 2..10: x moves up to row 9 while the cursor stays on
  // row 10. Row 1 lies outside the region and keeps its text.
  Put("x\r\n");
  EXPECT_EQ(s.CursorRow(), 10);
  EXPECT_EQ(s.CursorCol(), 1);
  EXPECT_EQ(s.MirrorRowText(9), "x");
  EXPECT_EQ(s.MirrorRowText(1), "keep");
}

TEST_F(ScreenTest, VerticalTabAndFormFeedMoveDownLikeLineFeed) {
  At(7, 1);
  Put("\v\f");
  EXPECT_EQ(s.CursorRow(), 3);
  EXPECT_EQ(s.CursorCol(), 7);
}

// X pushes abc from columns 1..3 to 2..4. Column 80 has no cell to its right to shift into, so
// there Z simply replaces y.
TEST_F(ScreenTest, InsertModeShiftsExceptOnTheLastColumn) {
  Put("abc");
  At(1, 1);
  s.InsertMode = true;
  Put("X");
  EXPECT_EQ(s.MirrorRowText(1), "Xabc");
  At(80, 2);
  Put("y");
  At(80, 2);
  Put("Z");
  EXPECT_EQ(s.MirrorAt(80, 2), 'Z');
  EXPECT_EQ(s.MirrorAt(79, 2), ' ') << "the last column is overwritten, nothing shifted";
}

TEST_F(ScreenTest, MirrorStoresPrintableBytesAndDrawsTheGlyphTable) {
  // The literal is split because a hex escape takes every hex digit that follows, so the A would
  // become part of \x7F. The mirror holds ? for both special bytes, while the glyphs requested are
  // the box line and the house.
  Put("\xB3\x7F"
      "A");
  EXPECT_EQ(s.MirrorRowText(1), "??A");
  const auto& drawn = rig.Glyphs.Rendered;
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), U'\u2502'), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), U'\u2302'), drawn.end());
}

TEST_F(ScreenTest, OtherControlCharactersDoNothing) {
  // Split for the same reason: c is a hex digit. ESC is dropped like the other control bytes, so c
  // lands directly after ab.
  Put("ab\x1b\x10\x18\x1a\x01"
      "c");
  EXPECT_EQ(s.MirrorRowText(1), "abc");
  EXPECT_EQ(s.LastChar, 'c');
}

// Bells are not merged: 20 bytes in one string give 20 calls of the callback.
TEST_F(ScreenTest, EveryBellByteRingsAndMovesNothing) {
  int rings = 0;
  s.RingBell = [&rings] { ++rings; };
  Put(std::string(20, '\a'));
  EXPECT_EQ(rings, 20);
  EXPECT_EQ(s.CursorCol(), 1);
}

// The flag stays set until MarkCursorSeen clears it, so each check has to start from a cleared
// flag.
TEST_F(ScreenTest, CursorMovedFollowsPositionChanges) {
  s.MarkCursorSeen();
  Put("\x01");
  EXPECT_FALSE(s.CursorMoved());
  Put("a");
  EXPECT_TRUE(s.CursorMoved());
  s.MarkCursorSeen();
  // An argument of -1 keeps that coordinate, so this call sets the flag without changing the
  // position.
  s.GotoCursor(-1, -1);
  EXPECT_TRUE(s.CursorMoved()) << "GotoCursor always sets it";
}

TEST_F(ScreenTest, GotoCursorClampsAndNeverGivesThePendingWrapColumn) {
  s.GotoCursor(200, 0);
  EXPECT_EQ(s.CursorCol(), 80);
  EXPECT_EQ(s.CursorRow(), 1);
  // -1 keeps column 80 from the call before, and row 99 is clamped to 24. The -5 further down is
  // not the keep value, so it is clamped to column 1.
  s.GotoCursor(-1, 99);
  EXPECT_EQ(s.CursorCol(), 80);
  EXPECT_EQ(s.CursorRow(), 24);
  s.GotoCursor(-5, -1);
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST_F(ScreenTest, ScrollRegionTakesTheScreenEdgesAndRefusesLessThanTwoRows) {
  struct Case {
    int top, bottom;
    bool accepted;
    int scrollTop, scrollBottom;
  };
  // Edges are clamped before the size is checked: 24..99 becomes 24..24 and 0..1 becomes 1..1, one
  // row each, so both are refused.
  const Case cases[] = {
      {5, 10, true, 5, 10}, {0, 10, true, 1, 10},   {-3, 2, true, 1, 2},
      {5, 99, true, 5, 24}, {23, 24, true, 23, 24}, {10, 10, false, 3, 7},
      {10, 5, false, 3, 7}, {24, 99, false, 3, 7},  {0, 1, false, 3, 7},
  };
  for (const Case& c : cases) {
    // A known region is set before each case, so a refused call can be seen to leave 3..7 in
    // place.
    s.SetScrollRegion(3, 7);
    EXPECT_EQ(s.SetScrollRegion(c.top, c.bottom), c.accepted) << c.top << ".." << c.bottom;
    EXPECT_EQ(s.ScrollTop(), c.scrollTop) << c.top << ".." << c.bottom;
    EXPECT_EQ(s.ScrollBottom(), c.scrollBottom) << c.top << ".." << c.bottom;
  }
}

// The mirror is sized for the largest screen and the picture records changed rows in one 64-bit
// word: a geometry from a settings file or a command line must not reach past either.
TEST(ScreenGeometry, IsClampedToItsRangeWhereverItComesFrom) {
  struct Case {
    ScreenGeometry asked, taken;
  };
  // The cases sit on and just past the limits: 40..160 columns, 16..60 rows, cell widths 1..64 and
  // cell heights 1..128. Each value is clamped separately.
  const Case cases[] = {
      {{80, 24, 8, 16}, {80, 24, 8, 16}},
      {{39, 15, 8, 16}, {40, 16, 8, 16}},
      {{40, 16, 1, 1}, {40, 16, 1, 1}},
      {{0, -5, 0, -1}, {40, 16, 1, 1}},
      {{160, 60, 8, 16}, {160, 60, 8, 16}},
      {{161, 61, 8, 16}, {160, 60, 8, 16}},
      {{1'000'000, 1'000'000, 8, 16}, {160, 60, 8, 16}},
      {{40, 16, 64, 128}, {40, 16, 64, 128}},
      {{40, 16, 65, 129}, {40, 16, 64, 128}},
  };
  for (const Case& c : cases) {
    TestTerminal t;
    Terminal& term = *t.T;
    term.ApplyGeometry(c.asked);
    const ScreenGeometry& g = term.Screen.Geometry();
    ASSERT_EQ(g, c.taken) << c.asked.Cols << " x " << c.asked.Rows;
    EXPECT_EQ(term.TextPixels.Cols(), g.Cols);
    EXPECT_EQ(term.TextPixels.Rows(), g.Rows);
    EXPECT_EQ(term.Graphics.Width(), g.Cols * g.CellWidth);
    EXPECT_EQ(term.Graphics.Height(), g.Rows * g.CellHeight);
    EXPECT_EQ(term.Screen.ScrollBottom(), g.Rows);
    // Fill every cell, then scroll once more: both reach the last row and column.
    term.TextPixels.TakeDirtyRows();
    // Filling all cells leaves only a pending wrap. The extra character wraps and scrolls, so the
    // last row holds one x below a full row. For 160 by 60 that takes 9601 characters.
    term.Screen.PutString(std::string(static_cast<size_t>(g.Cols * g.Rows + 1), 'x'));
    EXPECT_EQ(term.Screen.MirrorAt(g.Cols, g.Rows - 1), 'x');
    EXPECT_EQ(term.Screen.MirrorRowText(g.Rows), "x");
    // Row r is bit r - 1, so with 60 rows the last is bit 59. A result of exactly 1 shows that
    // this bit is set and none above it.
    EXPECT_EQ(term.TextPixels.TakeDirtyRows() >> (g.Rows - 1), 1u);
  }
}

TEST_F(ScreenTest, EditingPrimitivesClampAndNormalise) {
  for (int r = 1; r <= 3; ++r) {
    At(1, r);
    Put("abcdef");
  }
  // Sorted, the corners give columns 2..4 of rows 1..3, so bcd is blanked in each row.
  s.ClearArea(4, 3, 2, 1);  // corners in any order
  EXPECT_EQ(s.MirrorRowText(1), "a   ef");
  EXPECT_EQ(s.MirrorRowText(3), "a   ef");
  s.ClearArea(-10, 2, 500, 2);
  EXPECT_EQ(s.MirrorRowText(2), "");

  s.ShiftLine(6, 1, 1, -1);  // deletes column 1
  EXPECT_EQ(s.MirrorRowText(1), "   ef");
  // The columns are clamped to 1..80, and +1 moves the text right, leaving a blank in column 1.
  s.ShiftLine(0, 999, 1, +1);
  EXPECT_EQ(s.MirrorRowText(1), "    ef");

  At(1, 24);
  Put("bottom");
  s.ScrollArea(1, 24, 80, 99, +1);  // a single row is blanked
  EXPECT_EQ(s.MirrorRowText(24), "");
  // -1 moves rows down: row 1 arrives in row 2 and is left blank itself.
  s.ScrollArea(1, 1, 80, 3, -1);
  EXPECT_EQ(s.MirrorRowText(1), "");
  EXPECT_EQ(s.MirrorRowText(2), "    ef");
}

TEST_F(ScreenTest, PartialScrollMovesOnlyItsColumns) {
  At(1, 1);
  Put("aaaaaaaaaa");
  At(1, 2);
  Put("bbbbbbbbbb");
  // Only columns 3..5 move up: row 1 takes bbb from row 2, whose own three cells become blank.
  s.ScrollArea(3, 1, 5, 2, +1);
  EXPECT_EQ(s.MirrorRowText(1), "aabbbaaaaa");
  EXPECT_EQ(s.MirrorRowText(2), "bb   bbbbb");
}

TEST_F(ScreenTest, BadDirectionsShowTheirMessageAndChangeNothing) {
  std::vector<std::string> messages;
  s.ShowMessage = [&](const std::string& m) { messages.push_back(m); };
  Put("abc");
  s.ScrollArea(1, 1, 80, 24, 0);
  s.ShiftLine(1, 80, 1, 2);
  EXPECT_EQ(s.MirrorRowText(1), "abc");
  // Stops the test on a wrong count, because the next lines index both entries.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "\r      invalid area scroll value (+1,-1 required)      \r");
  EXPECT_EQ(messages[1], "\r      invalid line scroll value (+1,-1 required)      \r");
}

// Keeps the log in memory. With FailWrites set, Write refuses the byte and does not store it.
class RecordingLog final : public TextLog {
 public:
  bool Write(uint8_t byte) override {
    if (FailWrites) return false;
    Text.push_back(static_cast<char>(byte));
    return true;
  }
  bool Flush() override {
    ++Flushes;
    return true;
  }
  void Close() override { Closed = true; }
  std::string Text;
  int Flushes = 0;
  bool FailWrites = false;
  bool Closed = false;
};

TEST_F(ScreenTest, LogsPlainTextOnly) {
  RecordingLog log;
  s.StartLogging(log);
  // Tab, CR and LF are logged as they are, the tab not as spaces. DEL, the high byte and the
  // remaining controls are left out.
  Put("ab\x7F\xB3\t\v\f\a\b\r\n"
      "c");
  EXPECT_EQ(log.Text, "ab\t\r\nc");
  EXPECT_EQ(log.Flushes, 1) << "flushed after the CR";
}

// The first refused byte closes the log and ends logging, but the character still reaches the
// screen.
TEST_F(ScreenTest, AFailedLogWriteStopsLoggingSilently) {
  RecordingLog log;
  log.FailWrites = true;
  s.StartLogging(log);
  Put("x");
  EXPECT_FALSE(s.Logging());
  EXPECT_TRUE(log.Closed);
  EXPECT_EQ(s.MirrorAt(1, 1), 'x');
}

// The receive path shows runs of characters at once: a run must leave the screen, its pixels, the
// cursor and the log exactly as the same characters one at a time do, wrapping and scrolling
// included, in insert mode, with printing suppressed and while logging.
TEST(ScreenText, ARunShowsAsItsCharactersOneAtATime) {
  // The fixed seed gives the same texts on every run, so a failing round can be repeated.
  std::mt19937 random(5);
  for (const bool insert : {false, true}) {
    for (const bool suppressed : {false, true}) {
      SCOPED_TRACE(std::string(insert ? "insert " : "") + (suppressed ? "suppressed" : ""));
      // On 20 by 4 cells, runs of up to 29 characters wrap and scroll often.
      ScreenRig runs(20, 4), single(20, 4);
      RecordingLog runsLog, singleLog;
      for (ScreenRig* rig : {&runs, &single}) {
        rig->Screen.InsertMode = insert;
        rig->Screen.PrintSuppressed = suppressed;
        rig->Screen.SetPen({2, 4, kBold, false, true});
        rig->Screen.GotoCursor(7, 2);
      }
      runs.Screen.StartLogging(runsLog);
      single.Screen.StartLogging(singleLog);
      for (int round = 0; round < 40; ++round) {
        std::vector<uint8_t> text(random() % 30);
        // Gives 0x20..0xFF, so no control byte below 0x20 occurs.
        for (uint8_t& c : text) c = static_cast<uint8_t>(0x20 + random() % 0xE0);
        runs.Screen.PutText(text);
        for (const uint8_t c : text) single.Screen.PutChar(c);
        ASSERT_EQ(runs.Text(), single.Text()) << round;
        ASSERT_EQ(runs.Screen.CursorCol(), single.Screen.CursorCol()) << round;
        ASSERT_EQ(runs.Screen.CursorRow(), single.Screen.CursorRow()) << round;
        ASSERT_EQ(runs.Screen.LastChar, single.Screen.LastChar) << round;
        ASSERT_EQ(runs.Screen.CursorMoved(), single.Screen.CursorMoved()) << round;
        // Cleared on both sides, so the next round compares a newly set flag. A run can be empty,
        // and then neither side may set it.
        runs.Screen.MarkCursorSeen();
        single.Screen.MarkCursorSeen();
      }
      EXPECT_EQ(runsLog.Text, singleLog.Text);
      EXPECT_EQ(runs.Pixels.Export(), single.Pixels.Export());
    }
  }
}

// Pixel checks: the fake rasterizer covers the whole cell, so a cell shows its glyph colour.
struct ScreenPixels : ScreenTest {
  // Samples a point inside the 8 by 16 cell: column 2 of row 1 gives x 11, y 5. The mask drops the
  // top byte, so only the colour is compared.
  uint32_t CellPixel(int col, int row) {
    return rig.Pixels.PixelAt((col - 1) * 8 + 3, (row - 1) * 16 + 5) & 0xFFFFFF;
  }
  static uint32_t Rgb(PaletteColour c) { return PixelOf(c) & 0xFFFFFF; }
};

TEST_F(ScreenPixels, ColourRuleAndPlainBackgroundOfErasing) {
  struct Case {
    int dimMode;
    bool dim, reverse;
    int fg, bg;
    int glyphEntry, fillEntry;
  };
  // Bright means index + 8: 7 becomes 15. kDimBright1 ignores the dim attribute, and kDimBright2
  // also brightens the background, though 0 stays 0. Reverse swaps after brightening: 3 on 4 gives
  // glyph 4 on fill 11.
  const Case cases[] = {
      {kDimEnabled, false, false, 7, 0, 15, 0}, {kDimEnabled, true, false, 7, 0, 7, 0},
      {kDimBright1, true, false, 7, 0, 15, 0},  {kDimBright2, false, false, 7, 4, 15, 12},
      {kDimBright2, false, false, 2, 0, 10, 0}, {kDimEnabled, false, true, 3, 4, 4, 11},
  };
  for (const Case& c : cases) {
    const CellColours colours = ColoursOf(DefaultPalette, c.dimMode, c.fg, c.bg, c.dim, c.reverse);
    EXPECT_EQ(colours.Glyph, DefaultPalette[c.glyphEntry]);
    EXPECT_EQ(colours.Fill, DefaultPalette[c.fillEntry]);
  }
  s.DimMode = kDimBright2;
  s.SetPen(Pen{.Bg = 4});
  Put("X ");
  EXPECT_EQ(CellPixel(1, 1), Rgb(DefaultPalette[15]));
  EXPECT_EQ(CellPixel(2, 1), Rgb(DefaultPalette[12])) << "a space shows the bright background";
  s.ClearArea(2, 1, 2, 1);
  EXPECT_EQ(CellPixel(2, 1), Rgb(DefaultPalette[4])) << "erasing uses the plain index";
}

TEST_F(ScreenPixels, SuppressedPrintingStoresButPaintsOnlyScrollingAndErasing) {
  s.PrintSuppressed = true;
  Put("hidden");
  EXPECT_EQ(s.MirrorRowText(1), "hidden");
  EXPECT_EQ(s.CursorCol(), 7);
  EXPECT_EQ(CellPixel(1, 1), 0u);
  s.PrintSuppressed = false;
  // The six hidden characters moved the cursor, so X is painted in column 7, the cell sampled
  // after the scroll.
  Put("X");
  s.PrintSuppressed = true;
  s.ScrollArea(1, 1, 80, 2, -1);
  EXPECT_EQ(CellPixel(7, 2), Rgb(DefaultPalette[15])) << "scrolling still moves the picture";
  s.SetPen(Pen{.Bg = 1});
  s.ClearArea(1, 3, 1, 3);
  EXPECT_EQ(CellPixel(1, 3), Rgb(DefaultPalette[1]));
}

TEST_F(ScreenPixels, ColourChangesApplyOnlyToWhatIsDrawnAfterwards) {
  Put("A");
  // Pixels receive their colour when drawn, so A keeps the old entry 15 and B gets the new one.
  s.Palette[15] = 0x123456;
  Put("B");
  EXPECT_EQ(CellPixel(1, 1), Rgb(DefaultPalette[15]));
  EXPECT_EQ(CellPixel(2, 1), Rgb(0x123456));
}

}  // namespace
}  // namespace vekta

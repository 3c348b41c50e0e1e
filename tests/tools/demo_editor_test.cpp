// The demo board's EDIT, its output shown by the terminal's own escape interpreter.
#include <gtest/gtest.h>

#include "tests/datapath/vt_rig.h"
#include "tools/demo_board/screen_editor.h"

namespace vekta {
namespace {

// Thirty lines, more than the 23 rows under the title.
BasicProgram LongProgram() {
  BasicProgram program;
  for (int n = 1; n <= 30; ++n)
    program.Enter(std::to_string(n * 10) + " PRINT " + std::to_string(n));
  return program;
}

class DemoBoardEditor : public ::testing::Test {
 protected:
  // The members below are built before this body runs, in the order program, editor, rig, so the
  // opening output finds a ready terminal.
  DemoBoardEditor() { rig.Receive(editor.Open()); }

  void Type(std::string_view keys) {
    // One byte at a time, so an escape sequence reaches the editor in pieces and it has to keep
    // its place between calls.
    for (const char key : keys) rig.Receive(editor.Key(key));
  }
  std::string Row(int row) const { return rig.Screen.MirrorRowText(row); }
  std::pair<int, int> Cursor() const { return {rig.Screen.CursorRow(), rig.Screen.CursorCol()}; }

  BasicProgram program = LongProgram();
  ScreenEditor editor{program};
  testing::VtRig rig;
};

TEST_F(DemoBoardEditor, OpensWithTheTitleAndTheFirstLines) {
  EXPECT_TRUE(Row(1).starts_with(" EDIT ")) << Row(1);
  EXPECT_EQ(Row(2), "10 PRINT 1");
  EXPECT_EQ(Row(24), "230 PRINT 23");
  EXPECT_EQ(Cursor(), std::pair(2, 1));
}

TEST_F(DemoBoardEditor, TypingInsertsAtTheCursorAndBackspaceTakesBack) {
  // Three moves right give column 4 and X makes it 5; down and left give row 3, column 4, where Y
  // is typed and taken back.
  Type("\x1b[C\x1b[C\x1b[CX\x1b[B\x1b[DY\x7f");
  EXPECT_EQ(Row(2), "10 XPRINT 1");
  EXPECT_EQ(Row(3), "20 PRINT 2");
  EXPECT_EQ(Cursor(), std::pair(3, 4));
}

TEST_F(DemoBoardEditor, AClickPlacesTheCursorAndAReleaseDoesNot) {
  Type("\x1b[<0;5;4M\x1b[<0;9;6m");
  EXPECT_EQ(Cursor(), std::pair(4, 5));
  // Row 7 holds "60 PRINT 6", ten characters, so column 40 becomes 11, just after the last one.
  Type("\x1b[<0;40;7M");  // beyond the line's end
  EXPECT_EQ(Cursor(), std::pair(7, 11));
}

TEST_F(DemoBoardEditor, EnterSplitsAndCtrlKDeletesWithTheLinesBelowMoving) {
  Type("\x1b[<0;7;2M\r");
  EXPECT_EQ(Row(2), "10 PRI");
  EXPECT_EQ(Row(3), "NT 1");
  EXPECT_EQ(Row(4), "20 PRINT 2");
  EXPECT_EQ(Row(24), "220 PRINT 22");
  // The first ctrl-K removes "NT 1", the second "20 PRINT 2", which has moved up under the cursor.
  Type("\x0b\x0b");
  EXPECT_EQ(Row(3), "30 PRINT 3");
  EXPECT_EQ(Row(24), "240 PRINT 24");
  EXPECT_TRUE(Row(1).starts_with(" EDIT ")) << "the title stays outside the scroll region";
}

TEST_F(DemoBoardEditor, MovingPastTheEdgesScrollsTheRegion) {
  for (int i = 0; i < 25; ++i) Type("\x1b[B");
  EXPECT_EQ(Row(24), "260 PRINT 26");
  EXPECT_EQ(Row(2), "40 PRINT 4");
  EXPECT_TRUE(Row(1).starts_with(" EDIT ")) << Row(1);
  for (int i = 0; i < 25; ++i) Type("\x1b[A");
  EXPECT_EQ(Row(2), "10 PRINT 1");
  EXPECT_EQ(Row(24), "230 PRINT 23");
  EXPECT_EQ(Cursor(), std::pair(2, 1));
}

TEST_F(DemoBoardEditor, LeavingStoresTheNumberedLines) {
  Type("\x1b[C\x1b[C\x1b[C\x1b[CX\x0b");
  Type("\x18");
  ASSERT_TRUE(editor.Closed());
  rig.Receive(editor.Close(program));
  EXPECT_EQ(program.Lines().size(), 29u);
  EXPECT_EQ(program.Lines().begin()->first, 20);
  EXPECT_EQ(Cursor(), std::pair(1, 1));
  EXPECT_EQ(Row(1).find_first_not_of(' '), std::string::npos);
}

}  // namespace
}  // namespace vekta

// Mouse reports in every mode and encoding, the cell under the pointer, the states that keep
// clicks from the board, and the wheel.
#include "input/mouse_input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "input/mouse_report.h"
#include "tests/input/input_test_support.h"

namespace vekta {
namespace {

using testing::InputRig;

// Builds the expected report from numbers, because the default encoding puts coordinates into raw
// bytes. A value above 127, such as 192 for column 160, becomes the char with the same low eight
// bits.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

// One click and the report it must give. An empty Report means that nothing may be sent for that
// press or release.
struct ReportCase {
  bool Press;
  int Mode, Encoding, Modifiers, Col, Row;
  std::string Report;
};

TEST(MouseReport, EncodingsTable) {
  // In the default encoding the button, column and row bytes each have 32 added: column 160 gives
  // 192 and row 60 gives 92. VT200 adds the modifiers to the button, and a release counts as
  // button 3, so a release with Ctrl is 32 + 3 + 16 = 51. X10 drops the modifiers and reports no
  // release. SGR adds no 32 and marks a release by a final m in place of M. URXVT keeps the 32 on
  // the button but writes plain decimal coordinates.
  const ReportCase cases[] = {
      {true, kMouseX10, kEncodingDefault, 0, 1, 1, Bytes({27, '[', 'M', 32, 33, 33})},
      {true, kMouseX10, kEncodingDefault, 0, 160, 60, Bytes({27, '[', 'M', 32, 192, 92})},
      {true, kMouseX10, kEncodingDefault, 28, 2, 3, Bytes({27, '[', 'M', 32, 34, 35})},
      {false, kMouseX10, kEncodingDefault, 0, 2, 3, ""},
      {true, kMouseVt200, kEncodingDefault, 16, 2, 3, Bytes({27, '[', 'M', 48, 34, 35})},
      {false, kMouseVt200, kEncodingDefault, 16, 2, 3, Bytes({27, '[', 'M', 51, 34, 35})},
      {true, kMouseVt200, kEncodingDefault, 28, 160, 1, Bytes({27, '[', 'M', 60, 192, 33})},
      {true, kMouseX10, kEncodingSgr, 12, 12, 5, "\x1b[<0;12;5M"},
      {false, kMouseX10, kEncodingSgr, 0, 12, 5, ""},
      {true, kMouseVt200, kEncodingSgr, 0, 12, 5, "\x1b[<0;12;5M"},
      {false, kMouseVt200, kEncodingSgr, 0, 12, 5, "\x1b[<0;12;5m"},
      {true, kMouseVt200, kEncodingSgr, 20, 160, 60, "\x1b[<20;160;60M"},
      {true, kMouseX10, kEncodingUrxvt, 4, 7, 9, "\x1b[32;7;9M"},
      {false, kMouseX10, kEncodingUrxvt, 4, 7, 9, ""},
      {true, kMouseVt200, kEncodingUrxvt, 4, 7, 9, "\x1b[36;7;9M"},
      {false, kMouseVt200, kEncodingUrxvt, 4, 7, 9, "\x1b[39;7;9M"},
      {true, kMouseOff, kEncodingSgr, 0, 7, 9, ""},
  };
  for (const ReportCase& c : cases) {
    const MouseReportTrace click{c.Press, c.Mode, c.Encoding, c.Modifiers, c.Col, c.Row};
    EXPECT_EQ(BuildMouseReport(click), c.Report)
        << (c.Press ? "press" : "release") << " mode " << c.Mode << " encoding " << c.Encoding;
  }
}

// The modifiers are separate bits that add up, 4 + 8 + 16 = 28, so they can be added to a button
// number without disturbing its low two bits.
TEST(MouseReport, ModifierValues) {
  EXPECT_EQ(MouseModifiers(kShiftNone), 0);
  EXPECT_EQ(MouseModifiers(kShift), 4);
  EXPECT_EQ(MouseModifiers(kAlt), 8);
  EXPECT_EQ(MouseModifiers(kCtrl), 16);
  EXPECT_EQ(MouseModifiers(kShift | kAlt | kCtrl), 28);
}

// The sign of the turn picks the direction and its size is ignored: 960 gives a single sequence,
// just as 120 does. The flag switches from up and down to left and right, with a positive turn
// going left.
TEST(MouseReport, WheelSequences) {
  EXPECT_EQ(WheelSequence(120, false), "\x1b[A");
  EXPECT_EQ(WheelSequence(-1, false), "\x1b[B");
  EXPECT_EQ(WheelSequence(960, true), "\x1b[D");
  EXPECT_EQ(WheelSequence(-120, true), "\x1b[C");
  EXPECT_EQ(WheelSequence(0, true), "");
}

TEST(MouseReport, WheelTurnIsReadFromWhicheverAxisCarriesIt) {
  struct Case {
    int Vertical, Horizontal, Turn;
  };
  // The vertical axis wins when both carry a turn, as the last case shows: 120 and -120 give 120.
  // The horizontal value counts when the vertical one is 0.
  const Case cases[] = {{120, 0, 120},   {-120, 0, -120}, {0, 120, 120},
                        {0, -240, -240}, {0, 0, 0},       {120, -120, 120}};
  for (const Case& c : cases) {
    EXPECT_EQ(WheelTurn(c.Vertical, c.Horizontal), c.Turn) << c.Vertical << "," << c.Horizontal;
  }
}

// An 80 x 24 screen of 8 x 16 cells, online, the board asking for VT200 clicks in SGR.
class MouseInputTest : public ::testing::Test {
 protected:
  MouseInputTest() { rig.GoOnline(); }
  // Presses and releases at the same point, so a VT200 click yields two reports and an X10 click
  // yields one.
  void Click(int x, int y, MouseSource source = MouseSource::Panel,
             MouseButton button = MouseButton::Left, ShiftState shift = kShiftNone) {
    mouse.ButtonPressed(source, button, shift, x, y);
    mouse.ButtonReleased(source, button, shift, x, y);
  }

  // Members are built in this order and destroyed in reverse, so the mouse input comes last, after
  // the rig, modes and trace it is given. Tests change modes after construction and expect the
  // next click to follow.
  InputRig rig;
  MouseModes modes{kMouseVt200, kEncodingSgr};
  std::ostringstream traced;
  DiagnosticTrace trace{traced};
  MouseInput mouse{rig.Link, rig.Transfers, modes, rig.Screen, rig.Rings->Rings, trace};
};

TEST_F(MouseInputTest, CellUnderThePointer) {
  // Pixel 95 lies in column 95 / 8 + 1 = 12 and pixel 64 in row 64 / 16 + 1 = 5. The offsets 7 and
  // 0 test the last pixel column and the first pixel row of a cell.
  Click(11 * 8 + 7, 4 * 16);
  EXPECT_EQ(rig.TakeSent(), "\x1b[<0;12;5M\x1b[<0;12;5m");
  Click(0, 0, MouseSource::Panel, MouseButton::Left, kCtrl | kShift);
  EXPECT_EQ(rig.TakeSent(), "\x1b[<20;1;1M\x1b[<20;1;1m");
  Click(80 * 8 - 1, 24 * 16 - 1);
  EXPECT_EQ(rig.TakeSent(), "\x1b[<0;80;24M\x1b[<0;80;24m");
}

TEST_F(MouseInputTest, ClicksOutsideTheGridAreNotReported) {
  // The first two points are one pixel past the right and bottom edges. The negative ones need a
  // check of their own: integer division rounds toward zero, so -1 / 8 is 0 and would pass for
  // column 1.
  const std::pair<int, int> outside[] = {{80 * 8, 0}, {0, 24 * 16}, {-1, 5}, {5, -1}, {-9, -17}};
  for (const auto& [x, y] : outside) {
    Click(x, y);
    EXPECT_EQ(rig.TakeSent(), "") << x << "," << y;
  }
}

TEST_F(MouseInputTest, ClickOnTheCursorBlockReportsTheCursorCell) {
  rig.Screen.GotoCursor(30, 7);
  Click(3, 200, MouseSource::CursorBlock);  // wherever on the block it lands
  EXPECT_EQ(rig.TakeSent(), "\x1b[<0;30;7M\x1b[<0;30;7m");
  // Printing in the last column leaves the cursor waiting to wrap, and the report must still name
  // column 80, not a column beyond the screen.
  rig.Screen.GotoCursor(rig.Screen.Cols(), 7);
  rig.Screen.PutChar(' ');  // to the pending-wrap column
  Click(-2, -2, MouseSource::CursorBlock);
  EXPECT_EQ(rig.TakeSent(), "\x1b[<0;80;7M\x1b[<0;80;7m");
}

TEST_F(MouseInputTest, OnlyLeftClicksOnlineOutsidePasteAndTransfersAreSent) {
  Click(8, 16, MouseSource::Panel, MouseButton::Right);
  Click(8, 16, MouseSource::Panel, MouseButton::Middle);
  Click(8, 16, MouseSource::CursorBlock, MouseButton::Other);
  EXPECT_EQ(rig.TakeSent(), "");
  // Each blocking state is undone before the next is set, so every click here is stopped by one
  // cause alone. A nonzero paste position stands for a paste under way.
  rig.Transfers.Paste.Position = 3;
  Click(8, 16);
  rig.Transfers.Paste.Position = 0;
  rig.Transfers.XmodemSave = true;
  Click(8, 16);
  rig.Transfers.XmodemSave = false;
  modes.ReportMode = kMouseOff;
  Click(8, 16);
  modes.ReportMode = kMouseX10;
  rig.Link.LinkState = kOffline;
  Click(8, 16);
  EXPECT_EQ(rig.TakeSent(), "");
  EXPECT_EQ(rig.Screen.MirrorRowText(1), "");  // no local echo either
  rig.GoOnline();
  Click(8, 16);
  EXPECT_EQ(rig.TakeSent(), "\x1b[<0;2;2M");  // X10 reports no release
}

TEST_F(MouseInputTest, ReportsAreTracedInCodesMode) {
  Click(8, 16);
  EXPECT_EQ(traced.str(), "");
  // Drains the reports of the untraced click before the traced ones.
  rig.TakeSent();
  trace.SetMode(kDiagnosticsCodes);
  modes.Encoding = kEncodingUrxvt;
  Click(8, 16, MouseSource::Panel, MouseButton::Left, kShift);
  modes.ReportMode = kMouseX10;
  Click(8, 16);
  // Shift gives 32 + 4 = 36 on the press and 32 + 3 + 4 = 39 on the release. The X10 click leaves
  // one line, since a release that sends no report is not traced either.
  EXPECT_EQ(traced.str(),
            "mouse DOWN, mode = VT200/URXVT, data = <ESC>[36;2;2M\n"
            "mouse UP, mode = VT200/URXVT, data = <ESC>[39;2;2M\n"
            "mouse DOWN, mode = X10/URXVT, data = <ESC>[32;2;2M\n");
}

TEST_F(MouseInputTest, WheelSendsOneCursorKeyPerEvent) {
  modes.ReportMode = kMouseOff;  // the wheel works in any mode
  // Turns of 360 and -15 each send one key, Shift selects left and right, and Ctrl beside it
  // changes nothing. A turn of 0 sends nothing yet still counts as handled.
  EXPECT_TRUE(mouse.WheelTurned(kShiftNone, 360));
  EXPECT_TRUE(mouse.WheelTurned(kShiftNone, -15));
  EXPECT_TRUE(mouse.WheelTurned(kShift, 120));
  EXPECT_TRUE(mouse.WheelTurned(kShift | kCtrl, -120));
  EXPECT_TRUE(mouse.WheelTurned(kShiftNone, 0));
  EXPECT_EQ(rig.TakeSent(), "\x1b[A\x1b[B\x1b[D\x1b[C");
}

TEST_F(MouseInputTest, WheelIsHandledButSilentWhenNothingMaySend) {
  rig.Transfers.Paste.Position = 1;
  // True means the event was consumed, even though nothing is sent. The snapshot view below is the
  // exception: there false hands the wheel back so that the view can scroll.
  EXPECT_TRUE(mouse.WheelTurned(kShiftNone, 120));
  rig.Transfers.Paste.Position = 0;
  rig.Transfers.XmodemLoad = true;
  EXPECT_TRUE(mouse.WheelTurned(kShiftNone, 120));
  rig.Transfers.XmodemLoad = false;
  rig.Link.LinkState = kOffline;
  EXPECT_TRUE(mouse.WheelTurned(kShiftNone, 120));
  EXPECT_EQ(rig.TakeSent(), "");
  EXPECT_EQ(rig.Screen.MirrorRowText(1), "");
  rig.GoOnline();
  rig.Transfers.SnapshotVisible = true;  // the view scrolls itself
  EXPECT_FALSE(mouse.WheelTurned(kShiftNone, 120));
  EXPECT_EQ(rig.TakeSent(), "");
}

}  // namespace
}  // namespace vekta

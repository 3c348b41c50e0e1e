// The keyboard handlers on a whole terminal: offline loopback on the screen, online bytes in the
// transmit ring, and the states that drop keys.
#include "input/key_input.h"

#include <gtest/gtest.h>

#include "tests/input/input_test_support.h"

namespace vekta {
namespace {

using testing::GoOnline;
using testing::TakeSent;
using testing::TestTerminal;

class KeyInputTest : public ::testing::Test {
 protected:
  // A key-down, then the character event if the key was not consumed; false when consumed.
  bool Type(KeyCode key, ShiftState shift, std::optional<uint8_t> typed = std::nullopt) {
    KeyCode code = key;
    term.T->Keys.KeyDown(code, shift);
    if (code == kVkNone) return false;
    if (typed) term.T->Keys.CharTyped(*typed);
    return true;
  }
  Terminal& T() { return *term.T; }
  int Col() { return T().Screen.CursorCol(); }
  int Row() { return T().Screen.CursorRow(); }

  TestTerminal term;
};

TEST_F(KeyInputTest, OfflineUpFillsNineCells) {
  EXPECT_FALSE(Type(kVkUp, kShiftNone));
  EXPECT_EQ(T().Screen.MirrorRowText(1), " esc\"[A\"");
  EXPECT_EQ(Col(), 10);
  EXPECT_EQ(TakeSent(T()), "");
}

TEST_F(KeyInputTest, OfflineInvisibleControlsShowTheirNumbers) {
  Type(KeyCode(kVkA), kCtrl, 1);       // ctrl-A from the character event
  Type(kVkEscape, kShiftNone, 27);     // Escape from the character event
  Type(KeyCode(kVk0 + 3), kCtrl, 27);  // ctrl-3 from key-down: no character follows
  Type(kVk0, kCtrl, '0');
  Type(kVk0, kAlt, '0');
  EXPECT_EQ(T().Screen.MirrorRowText(1), "<01><27><27><00><00>");
}

TEST_F(KeyInputTest, OfflineEditingKeysActOnTheScreen) {
  Type(KeyCode(kVkA + 23), kShiftNone, 'x');
  Type(kVkTab, kShiftNone, '\t');
  EXPECT_EQ(Col(), 9);
  Type(kVkDelete, kShiftNone);
  EXPECT_EQ(T().Screen.MirrorAt(9, 1), '?');  // the DEL glyph, which the mirror cannot hold
  EXPECT_EQ(Col(), 10);
  Type(kVkBack, kShiftNone, 8);
  EXPECT_EQ(Col(), 9);
}

TEST_F(KeyInputTest, OfflineEnterVariants) {
  T().Screen.GotoCursor(5, 3);
  Type(kVkReturn, kShiftNone, '\r');
  EXPECT_EQ(std::pair(Col(), Row()), std::pair(1, 3));
  T().Screen.GotoCursor(5, 3);
  Type(kVkReturn, kCtrl, '\n');
  EXPECT_EQ(std::pair(Col(), Row()), std::pair(5, 4));
  T().Screen.GotoCursor(5, 3);
  EXPECT_FALSE(Type(kVkReturn, kAlt, '\r'));
  EXPECT_EQ(std::pair(Col(), Row()), std::pair(1, 4));
  EXPECT_EQ(T().Keys.LastKey(), 0xFF);
}

TEST_F(KeyInputTest, OfflineTypingRestartsTheLinkCounters) {
  term.Time.Advance(5000);
  Type(KeyCode(kVkA), kShiftNone, 'a');
  EXPECT_EQ(T().Link.LastRxTime.load(), term.Time.Now());
  EXPECT_EQ(T().Link.LastTxTime.load(), term.Time.Now());
  EXPECT_EQ(T().Keys.LastKeyTime(), term.Time.Now());
}

TEST_F(KeyInputTest, OnlineKeysReachTheRing) {
  GoOnline(T());
  Type(kVkBack, kShiftNone, 8);
  Type(kVkDelete, kShiftNone, 127);  // consumed: the character event never comes
  Type(kVkHome, kShiftNone);
  Type(kVkEnd, kShiftNone);
  Type(kVkReturn, kAlt);
  Type(kVkEscape, kShiftNone, 27);
  EXPECT_EQ(TakeSent(T()), "\b\x7f\x1b[1~\x1b[4~\r\n\x1b");
  EXPECT_EQ(T().Screen.MirrorRowText(1), "");
}

TEST_F(KeyInputTest, OnlineLetterCaseComesFromTheQueryAtTheMomentOfTheKey) {
  GoOnline(T());
  term.View.UpperCase = true;
  Type(KeyCode(kVkA), kShiftNone, 'a');
  Type(KeyCode(kVk0 + 1), kShiftNone, '1');
  term.View.UpperCase = false;
  Type(KeyCode(kVkA), kShift, 'A');
  EXPECT_EQ(TakeSent(T()), "A1a");
  EXPECT_EQ(T().Keys.LastKey(), 'a');
}

TEST_F(KeyInputTest, PasteDropsKeysButLastKeyFollows) {
  for (bool online : {false, true}) {
    T().Link.LinkState = online ? kOnline : kOffline;
    T().Transfers.Paste.Position = 1;
    Type(KeyCode(kVkA + 16), kShiftNone, 'q');
    EXPECT_EQ(T().Keys.LastKey(), 'q');
    Type(kVkUp, kShiftNone);
    Type(KeyCode(kVkA + 2), kCtrl, 3);
    EXPECT_TRUE(T().Transfers.TransferCancel);
    EXPECT_EQ(T().Keys.LastKey(), 3);
    EXPECT_EQ(TakeSent(T()), "");
    EXPECT_EQ(T().Screen.MirrorRowText(1), "");
  }
}

TEST_F(KeyInputTest, TransferDropsKeysButCtrlCRequestsCancellation) {
  GoOnline(T());
  for (bool load : {true, false}) {
    T().Transfers.XmodemLoad = load;
    T().Transfers.XmodemSave = !load;
    T().Transfers.TransferCancel = false;
    Type(KeyCode(kVkA + 2), kCtrl, 3);
    Type(kVkDown, kShiftNone);
    T().Keys.SendKeyText("\x1b[11~", EchoForm::KeyUp);
    EXPECT_TRUE(T().Transfers.TransferCancel);
    EXPECT_EQ(TakeSent(T()), "");
  }
}

TEST_F(KeyInputTest, SnapshotViewTakesTheKeys) {
  T().Transfers.SnapshotVisible = true;
  term.Time.Advance(40);
  KeyCode key = kVkTab;
  T().Keys.KeyDown(key, kShiftNone);
  EXPECT_EQ(key, kVkTab);  // not consumed: the view gets it
  EXPECT_EQ(T().Keys.LastKeyTime(), term.Time.Now());
  T().Keys.CharTyped(3);
  EXPECT_FALSE(T().Transfers.TransferCancel);
  EXPECT_EQ(T().Keys.LastKey(), 0);
  EXPECT_EQ(T().Screen.MirrorRowText(1), "");
}

TEST_F(KeyInputTest, SendKeyTextForms) {
  T().Keys.SendKeyText("\x1b[11~", EchoForm::KeyUp);
  T().Keys.SendKeyText("\x1b", EchoForm::KeyUp);
  T().Keys.SendKeyText("", EchoForm::KeyDown);
  T().Keys.SendKeyText("ab", EchoForm::KeyUp);
  EXPECT_EQ(T().Screen.MirrorRowText(1), " esc\"[11~\"  esc\"\" ab");
  GoOnline(T());
  T().Keys.SendKeyText(std::string(300, 'x'), EchoForm::KeyUp);  // cut, not dropped
  EXPECT_EQ(TakeSent(T()), std::string(255, 'x'));
}

TEST_F(KeyInputTest, KeyUpWithoutKeyDownOnlyRecordsItsTime) {
  term.Time.Advance(70);
  T().Keys.KeyUp();
  EXPECT_EQ(T().Keys.LastKeyTime(), term.Time.Now());
  EXPECT_EQ(T().Keys.LastKey(), 0);
  EXPECT_EQ(T().Screen.MirrorRowText(1), "");
}

TEST_F(KeyInputTest, KeyTypedWhileAnotherWaitsForRoomIsNotLost) {
  GoOnline(T());
  const std::string backlog(40, '.');
  T().TxRing.PushAll(reinterpret_cast<const uint8_t*>(backlog.data()), int32_t(backlog.size()));
  bool nested = false;
  std::string drained;
  term.OnPump = [&] {
    if (!nested) {
      nested = true;
      Type(KeyCode(kVkA + 1), kShiftNone, 'b');  // re-entered from inside the wait
      return;
    }
    drained += TakeSent(T());  // the worker catches up
  };
  Type(KeyCode(kVkA), kShiftNone, 'a');
  EXPECT_EQ(drained, backlog);
  EXPECT_EQ(TakeSent(T()), "ba");
}

}  // namespace
}  // namespace vekta

// The keyboard handlers on a screen, the rings and the link: offline loopback on the screen,
// online bytes in the transmit ring, and the states that drop keys.
#include "input/key_input.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/input/input_test_support.h"

namespace vekta {
namespace {

using testing::InputRig;

// Plays keys into KeyInput and checks where they end up: drawn on the screen, queued for the
// board, or merely noted as the last key and its time. The rig starts offline, so a test sees the
// loopback until it calls GoOnline. Type stands in for the window and delivers a key in its two
// steps, key-down and then character event. TakeSent empties the transmit ring, so a check sees
// just the bytes queued since the one before.
class KeyInputTest : public ::testing::Test {
 protected:
  KeyInputTest() {
    // Asked anew while keys are handled, so a test can flip capsLockOn between two keys.
    keys.CapsLockOn = [this] { return capsLockOn; };
  }
  // A key-down, then the character event if the key was not consumed; false when consumed.
  bool Type(KeyCode key, ShiftState shift, std::optional<uint8_t> typed = std::nullopt) {
    // KeyDown takes the code by reference and sets it to kVkNone when it has consumed the key;
    // that is how the caller learns to hold back the character event.
    KeyCode code = key;
    keys.KeyDown(code, shift);
    if (code == kVkNone) return false;
    if (typed) keys.CharTyped(*typed, shift);
    return true;
  }
  int Col() { return rig.Screen.CursorCol(); }
  int Row() { return rig.Screen.CursorRow(); }

  // Declared before keys, which is built from its parts and must find them constructed.
  InputRig rig;
  bool capsLockOn = false;  // what the window answers for Caps Lock
  KeyInput keys{rig.Link,         rig.Transfers,     rig.Screen,
                rig.Rings->Rings, rig.TransferWatch, rig.Time.AsClock()};
};

// The nine cells are a space, esc, a quote, [A, a quote and a space; the ESC byte itself takes
// none. The cursor thus moves from column 1 to 10, while the row's text drops the last space.
TEST_F(KeyInputTest, OfflineUpFillsNineCells) {
  EXPECT_FALSE(Type(kVkUp, kShiftNone));
  EXPECT_EQ(rig.Screen.MirrorRowText(1), " esc\"[A\"");
  EXPECT_EQ(Col(), 10);
  EXPECT_EQ(rig.TakeSent(), "");
}

TEST_F(KeyInputTest, OfflineInvisibleControlsShowTheirNumbers) {
  Type(KeyCode(kVkA), kCtrl, 1);       // ctrl-A from the character event
  Type(kVkEscape, kShiftNone, 27);     // Escape from the character event
  Type(KeyCode(kVk0 + 3), kCtrl, 27);  // ctrl-3 from key-down: no character follows
  // Ctrl-0 and Alt-0 are consumed at key-down as NUL, so the '0' given in these two calls is never
  // passed on.
  Type(kVk0, kCtrl, '0');
  Type(kVk0, kAlt, '0');
  EXPECT_EQ(rig.Screen.MirrorRowText(1), "<01><27><27><00><00>");
}

// The cursor column goes 1, 2 after the x, 9 at the tab stop, 10 after the DEL glyph, and back to
// 9 with Backspace.
TEST_F(KeyInputTest, OfflineEditingKeysActOnTheScreen) {
  Type(KeyCode(kVkA + 23), kShiftNone, 'x');
  Type(kVkTab, kShiftNone, '\t');
  EXPECT_EQ(Col(), 9);
  Type(kVkDelete, kShiftNone);
  EXPECT_EQ(rig.Screen.MirrorAt(9, 1), '?');  // the DEL glyph, which the mirror cannot hold
  EXPECT_EQ(Col(), 10);
  Type(kVkBack, kShiftNone, 8);
  EXPECT_EQ(Col(), 9);
}

// Plain Enter is a CR and returns to column 1 of the same row; with Ctrl it is an LF, which goes
// down and keeps column 5; with Alt it is CR LF, which does both and is noted as 0xFF.
TEST_F(KeyInputTest, OfflineEnterVariants) {
  rig.Screen.GotoCursor(5, 3);
  Type(kVkReturn, kShiftNone, '\r');
  EXPECT_EQ(std::pair(Col(), Row()), std::pair(1, 3));
  rig.Screen.GotoCursor(5, 3);
  Type(kVkReturn, kCtrl, '\n');
  EXPECT_EQ(std::pair(Col(), Row()), std::pair(5, 4));
  rig.Screen.GotoCursor(5, 3);
  EXPECT_FALSE(Type(kVkReturn, kAlt, '\r'));
  EXPECT_EQ(std::pair(Col(), Row()), std::pair(1, 4));
  EXPECT_EQ(keys.LastKey(), 0xFF);
}

TEST_F(KeyInputTest, OfflineTypingRestartsTheLinkCounters) {
  // The link took its start time from this clock, so without the step the stamps would match even
  // if typing set nothing.
  rig.Time.Advance(5000);
  Type(KeyCode(kVkA), kShiftNone, 'a');
  EXPECT_EQ(rig.Link.LastRxTime.load(), rig.Time.Now());
  EXPECT_EQ(rig.Link.LastTxTime.load(), rig.Time.Now());
  EXPECT_EQ(keys.LastKeyTime(), rig.Time.Now());
}

TEST_F(KeyInputTest, OnlineKeysReachTheRing) {
  rig.GoOnline();
  Type(kVkBack, kShiftNone, 8);
  Type(kVkDelete, kShiftNone, 127);  // consumed: the character event never comes
  Type(kVkHome, kShiftNone);
  Type(kVkEnd, kShiftNone);
  Type(kVkReturn, kAlt);
  Type(kVkEscape, kShiftNone, 27);
  // Backspace and Escape arrive by the character event, the others straight from key-down. The
  // screen stays empty, since online keys are not drawn locally.
  EXPECT_EQ(rig.TakeSent(), "\b\x7f\x1b[1~\x1b[4~\r\n\x1b");
  EXPECT_EQ(rig.Screen.MirrorRowText(1), "");
}

// The case is the Shift of the key's own event XOR Caps Lock, whatever character the event
// brought; other bytes pass as they are.
TEST_F(KeyInputTest, OnlineLetterCaseIsTheKeysShiftXorCapsLock) {
  struct Case {
    ShiftState Shift;
    bool CapsLock;
    uint8_t Typed;
    char Sent;
  };
  // Shift with Caps Lock cancels out, so 'A' is sent as 'a'; Shift alone turns a typed 'a' into
  // 'A'.
  const Case cases[] = {
      {kShiftNone, true, 'a', 'A'},  {kShiftNone, true, '1', '1'},
      {kShift, true, 'A', 'a'},      {kShift, false, 'a', 'A'},
      {kShiftNone, false, 'A', 'a'}, {kShift | kCtrl, false, 'q', 'Q'},
  };
  rig.GoOnline();
  for (const Case& c : cases) {
    capsLockOn = c.CapsLock;
    // The key code stays A even for '1' and 'q': the case rule goes by the typed byte.
    Type(KeyCode(kVkA), c.Shift, c.Typed);
    EXPECT_EQ(rig.TakeSent(), std::string(1, c.Sent)) << int(c.Shift) << c.CapsLock << c.Typed;
    EXPECT_EQ(keys.LastKey(), c.Sent);
  }
}

TEST_F(KeyInputTest, PasteDropsKeysButLastKeyFollows) {
  for (bool online : {false, true}) {
    rig.Link.LinkState = online ? kOnline : kOffline;
    // A position other than 0 marks a running paste. Keys are then dropped offline as well as
    // online, but Ctrl-C still asks for cancellation.
    rig.Transfers.Paste.Position = 1;
    Type(KeyCode(kVkA + 16), kShiftNone, 'q');
    EXPECT_EQ(keys.LastKey(), 'q');
    Type(kVkUp, kShiftNone);
    Type(KeyCode(kVkA + 2), kCtrl, 3);
    EXPECT_TRUE(rig.Transfers.TransferCancel);
    EXPECT_EQ(keys.LastKey(), 3);
    EXPECT_EQ(rig.TakeSent(), "");
    EXPECT_EQ(rig.Screen.MirrorRowText(1), "");
  }
}

TEST_F(KeyInputTest, TransferDropsKeysButCtrlCRequestsCancellation) {
  rig.GoOnline();
  for (bool load : {true, false}) {
    rig.Transfers.XmodemLoad = load;
    rig.Transfers.XmodemSave = !load;
    // Cleared in each round, so a load and a save must each react to Ctrl-C by themselves.
    rig.Transfers.TransferCancel = false;
    Type(KeyCode(kVkA + 2), kCtrl, 3);
    Type(kVkDown, kShiftNone);
    keys.SendKeyText("\x1b[11~", EchoForm::KeyUp);
    EXPECT_TRUE(rig.Transfers.TransferCancel);
    EXPECT_EQ(rig.TakeSent(), "");
  }
}

TEST_F(KeyInputTest, SnapshotViewTakesTheKeys) {
  rig.Transfers.SnapshotVisible = true;
  rig.Time.Advance(40);
  // Tab is normally consumed at key-down, which makes it a fair test that the open view changes
  // this.
  KeyCode key = kVkTab;
  keys.KeyDown(key, kShiftNone);
  EXPECT_EQ(key, kVkTab);  // not consumed: the view gets it
  EXPECT_EQ(keys.LastKeyTime(), rig.Time.Now());
  keys.CharTyped(3, kCtrl);
  EXPECT_FALSE(rig.Transfers.TransferCancel);
  EXPECT_EQ(keys.LastKey(), 0);
  EXPECT_EQ(rig.Screen.MirrorRowText(1), "");
}

TEST_F(KeyInputTest, SendKeyTextForms) {
  keys.SendKeyText("\x1b[11~", EchoForm::KeyUp);
  keys.SendKeyText("\x1b", EchoForm::KeyUp);
  keys.SendKeyText("", EchoForm::KeyDown);
  keys.SendKeyText("ab", EchoForm::KeyUp);
  // The two blanks in the middle are the end of one rendering and the start of the next. A lone
  // ESC in the KeyUp form leaves empty quotes, and the empty text adds nothing.
  EXPECT_EQ(rig.Screen.MirrorRowText(1), " esc\"[11~\"  esc\"\" ab");
  rig.GoOnline();
  keys.SendKeyText(std::string(300, 'x'), EchoForm::KeyUp);  // cut, not dropped
  EXPECT_EQ(rig.TakeSent(), std::string(255, 'x'));
}

TEST_F(KeyInputTest, KeyUpWithoutKeyDownOnlyRecordsItsTime) {
  rig.Time.Advance(70);
  keys.KeyUp(kVkNone, kShiftNone);
  EXPECT_EQ(keys.LastKeyTime(), rig.Time.Now());
  EXPECT_EQ(keys.LastKey(), 0);
  EXPECT_EQ(rig.Screen.MirrorRowText(1), "");
}

// With 40 bytes queued, 'a' has to wait for room. The first pump of that wait types 'b', which
// waits in turn; its own pump drains the backlog, 'b' goes in, and 'a' follows when the outer wait
// resumes. Hence "ba", with neither key lost.
TEST_F(KeyInputTest, KeyTypedWhileAnotherWaitsForRoomIsNotLost) {
  rig.GoOnline();
  const std::string backlog(40, '.');
  rig.Rings->Tx.PushAll(reinterpret_cast<const uint8_t*>(backlog.data()), int32_t(backlog.size()));
  bool nested = false;
  std::string drained;
  rig.Rings->OnPump = [&] {
    // Lets the re-entry happen once; otherwise each pump would type another 'b' and the waits
    // would nest without end.
    if (!nested) {
      nested = true;
      Type(KeyCode(kVkA + 1), kShiftNone, 'b');  // re-entered from inside the wait
      return;
    }
    drained += rig.TakeSent();  // the worker catches up
  };
  Type(KeyCode(kVkA), kShiftNone, 'a');
  EXPECT_EQ(drained, backlog);
  EXPECT_EQ(rig.TakeSent(), "ba");
}

TEST_F(KeyInputTest, FunctionKeysGoOutOnReleaseAndF11OpensTheTransferWatch) {
  constexpr KeyCode kF11 = kVkF1 + 10;
  keys.KeyUp(kVkF1, kShiftNone);
  EXPECT_EQ(rig.Screen.MirrorRowText(1), " esc\"[11~\"") << "offline, the sequence is shown";
  EXPECT_FALSE(rig.TransferWatch.Armed());
  rig.GoOnline();
  keys.KeyUp(kF11, kShiftNone);
  EXPECT_EQ(rig.TakeSent(), "\x1b[23~");
  // The board's transfer prompt counts only while this watch is armed, so F11 must arm it besides
  // sending its sequence.
  EXPECT_TRUE(rig.TransferWatch.Armed());
}

TEST_F(KeyInputTest, FunctionKeysAreHeldBackWhileAPasteOrTransferRuns) {
  rig.GoOnline();
  rig.Transfers.Paste.Position = 1;
  keys.KeyUp(kVkF1, kShiftNone);
  // The paste ends before the save begins, so each state has to hold back a function key on its
  // own.
  rig.Transfers.Paste.Position = 0;
  rig.Transfers.XmodemSave = true;
  keys.KeyUp(kVkF1 + 2, kShiftNone);
  EXPECT_EQ(rig.TakeSent(), "");
}

TEST_F(KeyInputTest, ShortcutsOnReleaseAreHandedToTheWindow) {
  // KeyUp merely returns the command; carrying it out is left to the caller.
  EXPECT_EQ(keys.KeyUp(kVkA + ('P' - 'A'), kAlt), KeyUpCommand::PasteClipboard);
  rig.Transfers.SnapshotVisible = true;
  EXPECT_EQ(keys.KeyUp(kVkA + ('P' - 'A'), kAlt), KeyUpCommand::None);
  keys.KeyUp(kVkF1 + 10, kShiftNone);
  EXPECT_FALSE(rig.TransferWatch.Armed()) << "the snapshot view takes its keys";
}

}  // namespace
}  // namespace vekta

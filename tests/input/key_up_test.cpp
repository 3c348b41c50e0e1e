// Key releases: the function keys' sequences with and without Shift, the keys that watch for
// the board's transfer prompt, and the shortcuts handed to the window.
#include "input/key_up.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

// Feeds key releases to TranslateKeyUp and checks what comes back: text for the board, a command
// for the window, or the wish to watch for a transfer prompt. Modifiers carry most of the meaning,
// since one key can stand for different things: digit 1 is AssertDtr with Alt and ClockNotice with
// Ctrl. The tables therefore try a key both with the modifiers that work and with near misses. F
// counts from 1, so F(1) is kVkF1.
constexpr KeyCode F(int n) {
  return static_cast<KeyCode>(kVkF1 + n - 1);
}

TEST(KeyUp, FunctionKeysAloneAndWithShift) {
  struct Case {
    int key;
    const char* alone;
    const char* shifted;
  };
  // An empty string means that nothing is sent: F1, F2, F11 and F12 have no shifted sequence. The
  // numbers have gaps and follow no single formula; Shift-F3, for example, sends ESC [25~.
  const Case cases[] = {
      {1, "[11~", ""},     {2, "[12~", ""},      {3, "[13~", "[25~"}, {4, "[14~", "[26~"},
      {5, "[15~", "[28~"}, {6, "[17~", "[29~"},  {7, "[18~", "[31~"}, {8, "[19~", "[32~"},
      {9, "[20~", "[33~"}, {10, "[21~", "[34~"}, {11, "[23~", ""},    {12, "[24~", ""},
  };
  // Puts the ESC in front of a non-empty tail only; otherwise a key without a sequence would be
  // expected to send a lone ESC.
  auto esc = [](const char* tail) { return *tail ? "\x1b" + std::string(tail) : std::string(); };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslateKeyUp(F(c.key), kShiftNone).Text, esc(c.alone)) << "F" << c.key;
    EXPECT_EQ(TranslateKeyUp(F(c.key), kShift).Text, esc(c.shifted)) << "shift-F" << c.key;
    // Ctrl with Shift is among these on purpose: the shifted column holds for Shift alone.
    for (const ShiftState held :
         {ShiftState{kAlt}, ShiftState{kCtrl}, ShiftState{kCtrl | kShift}}) {
      EXPECT_EQ(TranslateKeyUp(F(c.key), held).Text, "") << "F" << c.key << " held " << int(held);
    }
  }
  // The first key past the table, where a lookup by offset from F1 has to stop.
  EXPECT_EQ(TranslateKeyUp(F(13), kShiftNone).Text, "") << "F13 has no sequence";
}

TEST(KeyUp, OnlyF11AndF12AloneWatchForTheTransferPrompt) {
  for (int n = 1; n <= 12; ++n) {
    // The comparison is itself the expected value: false for F1 to F10, true for F11 and F12.
    EXPECT_EQ(TranslateKeyUp(F(n), kShiftNone).WatchesForTransfer, n >= 11) << n;
    EXPECT_FALSE(TranslateKeyUp(F(n), kShift).WatchesForTransfer) << n;
    EXPECT_FALSE(TranslateKeyUp(F(n), kAlt).WatchesForTransfer) << n;
  }
}

TEST(KeyUp, AltPPastesAndAltZCancelsOnlyWithAltAlone) {
  const KeyCode p = kVkA + ('P' - 'A'), z = kVkA + ('Z' - 'A');
  EXPECT_EQ(TranslateKeyUp(p, kAlt).Command, KeyUpCommand::PasteClipboard);
  EXPECT_EQ(TranslateKeyUp(z, kAlt).Command, KeyUpCommand::CancelPaste);
  // Covers no modifier, the wrong one, and Alt with a second one added; an extra Shift or Ctrl is
  // enough to turn the shortcut off.
  for (const ShiftState other : {ShiftState{kShiftNone}, ShiftState{kAlt | kShift},
                                 ShiftState{kAlt | kCtrl}, ShiftState{kCtrl}}) {
    EXPECT_EQ(TranslateKeyUp(p, other).Command, KeyUpCommand::None) << int(other);
    EXPECT_EQ(TranslateKeyUp(z, other).Command, KeyUpCommand::None) << int(other);
  }
  // A release that yields a command sends no bytes to the board as well.
  EXPECT_EQ(TranslateKeyUp(p, kAlt).Text, "");
}

TEST(KeyUp, VolumeKeysWithAltAloneAndTheBellWithCtrlAlone) {
  const KeyCode nine = kVk0 + 9;
  struct Case {
    KeyCode key;
    ShiftState shift;
    KeyUpCommand command;
  };
  // The rows after the first three are near misses: a modifier missing, swapped or added, and
  // digit 8 beside the 9 that rings the bell.
  const Case cases[] = {
      {kVkOemComma, kAlt, KeyUpCommand::VolumeDown},
      {kVkOemPeriod, kAlt, KeyUpCommand::VolumeUp},
      {nine, kCtrl, KeyUpCommand::RingBell},
      {kVkOemComma, kShiftNone, KeyUpCommand::None},
      {kVkOemPeriod, ShiftState{kAlt | kShift}, KeyUpCommand::None},
      {kVkOemComma, ShiftState{kAlt | kCtrl}, KeyUpCommand::None},
      {kVkOemPeriod, kCtrl, KeyUpCommand::None},
      {nine, kAlt, KeyUpCommand::None},
      {nine, ShiftState{kCtrl | kAlt}, KeyUpCommand::None},
      {nine, ShiftState{kCtrl | kShift}, KeyUpCommand::None},
      {kVk0 + 8, kCtrl, KeyUpCommand::None},
  };
  for (const Case& c : cases) {
    const KeyUpTranslation out = TranslateKeyUp(c.key, c.shift);
    EXPECT_EQ(out.Command, c.command) << int(c.key) << " held " << int(c.shift);
    EXPECT_EQ(out.Text, "");
  }
}

// Each shortcut with the modifiers that work and with those that must not: letters with Alt
// alone, the digit row and Up with Alt but not Shift (Ctrl allowed), the Ctrl keys with Ctrl
// alone, Scroll Lock with anything.
TEST(KeyUp, ShortcutsAndTheirModifierRules) {
  using C = KeyUpCommand;
  auto letter = [](char c) { return static_cast<KeyCode>(kVkA + (c - 'A')); };
  auto digit = [](int n) { return static_cast<KeyCode>(kVk0 + n); };
  const ShiftState none = kShiftNone, alt = kAlt, ctrl = kCtrl, shift = kShift;
  const ShiftState ctrlAlt = kCtrl | kAlt, altShift = kAlt | kShift, ctrlShift = kCtrl | kShift;
  struct Case {
    KeyCode key;
    C command;  // with the modifiers that work
    // A modifier in neither list is simply not tested for that row.
    std::initializer_list<ShiftState> work, fail;
  };
  // Digits accept Ctrl along with Alt, so Ctrl-Alt-1 is still AssertDtr and not ClockNotice. Digit
  // 5 is the one tested digit without an Alt command; its fail list is empty because the check
  // below would demand some other command than None.
  const Case cases[] = {
      {letter('A'), C::FlushReceived, {alt}, {none, ctrlAlt, altShift, ctrl}},
      {letter('B'), C::SendBreak, {alt}, {ctrlAlt, altShift}},
      {letter('C'), C::ClearGraphics, {alt}, {ctrlAlt, altShift, ctrl}},
      {letter('D'), C::ClearText, {alt}, {ctrlAlt, altShift}},
      {letter('L'), C::ToggleLogging, {alt}, {ctrlAlt, altShift}},
      {letter('U'), C::ToggleCursor, {alt}, {ctrlAlt, altShift}},
      {kVkUp, C::ScrollToTop, {alt, ctrlAlt}, {none, altShift, ctrl}},
      {digit(6), C::ScrollToTop, {alt, ctrlAlt}, {altShift, ctrl}},
      {digit(1), C::AssertDtr, {alt, ctrlAlt}, {altShift}},
      {digit(2), C::ClearDtr, {alt, ctrlAlt}, {altShift}},
      {digit(3), C::AssertRts, {alt, ctrlAlt}, {altShift, none}},
      {digit(4), C::ClearRts, {alt, ctrlAlt}, {altShift}},
      {digit(7), C::ControlStringInput, {alt, ctrlAlt}, {altShift, ctrl}},
      {digit(8), C::TogglePause, {alt, ctrlAlt}, {altShift, ctrl}},
      {digit(5), C::None, {alt, ctrlAlt}, {}},
      {kVkScroll, C::TogglePause, {none, alt, ctrl, shift, ctrlAlt, altShift, ctrlShift}, {}},
      {kVkSpace, C::DisconnectOrReconnect, {ctrl}, {none, ctrlAlt, ctrlShift, alt}},
      {digit(1), C::ClockNotice, {ctrl}, {ctrlShift}},
      {digit(2), C::LampTest, {ctrl}, {ctrlShift, none}},
  };
  for (const Case& c : cases) {
    for (const ShiftState held : c.work) {
      const KeyUpTranslation out = TranslateKeyUp(c.key, held);
      EXPECT_EQ(out.Command, c.command) << int(c.key) << " held " << int(held);
      // Holds for Up too, whose escape sequence belongs to the key-down.
      EXPECT_EQ(out.Text, "") << int(c.key);
    }
    for (const ShiftState held : c.fail) {
      const C command = TranslateKeyUp(c.key, held).Command;
      // Compared with the row's own command and not with None: a fail entry says just that these
      // modifiers do not give this command, and it would still hold if they gave another.
      EXPECT_NE(command, c.command) << int(c.key) << " held " << int(held);
    }
  }
}

}  // namespace
}  // namespace vekta

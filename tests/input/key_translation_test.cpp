// The key-down table, the character case rule and the offline renderings, as pure functions.
#include "input/key_translation.h"

#include <gtest/gtest.h>

#include <string>

#include "input/caps_lock_guess.h"

namespace vekta {
namespace {

// Checks the rules beneath the key handlers, mostly as tables run through one loop. A key-down
// either yields its bytes at once, is swallowed, or is left to the character event, where the
// letter case is settled; the echo functions then decide how either kind looks offline. The rows
// are independent of each other and can be reordered or extended freely. The Caps Lock guess at
// the end is different: it carries its state from key to key, so the order of its steps matters.
constexpr KeyCode Digit(int d) {
  return KeyCode(kVk0 + d);
}
// Expects a capital: 'C' gives kVkA + 2, while 'c' would land 32 codes further on.
constexpr KeyCode Letter(char c) {
  return KeyCode(kVkA + (c - 'A'));
}
// Built from a count and a character, because the literal "\0" would convert to an empty string.
const std::string kNul(1, '\0');
// Lies outside the byte range, as 0 is itself a key that can be recorded, by Ctrl-0 for one.
constexpr int kKeeps = -1;  // LastKey unchanged

struct KeyDownCase {
  KeyCode Key;
  ShiftState Shift;
  std::string Text;
  // An int and not a byte, so that it can also hold kKeeps.
  int LastKey;
  // True with an empty Text means the key is swallowed: nothing is sent and no character event
  // follows.
  bool Consumed;
};

// Ctrl with the digits 3 to 7 gives 24 plus the digit, so 3 is 27 (ESC) and 7 is 31; the
// neighbours tested, 1 and 8, pass through. With Ctrl and Alt both held the winner depends on the
// key: digit 3 gives ESC as with Ctrl, Enter gives CR LF as with Alt.
TEST(KeyDownTranslation, TableOfKeysAndModifiers) {
  const KeyDownCase cases[] = {
      // The editing keys, whatever Shift and Ctrl do.
      {kVkTab, kShiftNone, "\t", 9, true},
      {kVkTab, kShift, "\t", 9, true},
      {kVkPrior, kShiftNone, "\x1b[5~", kKeeps, true},
      {kVkNext, kShiftNone, "\x1b[6~", kKeeps, true},
      {kVkEnd, kShiftNone, "\x1b[4~", kKeeps, true},
      {kVkHome, kShiftNone, "\x1b[1~", kKeeps, true},
      {kVkLeft, kShiftNone, "\x1b[D", kKeeps, true},
      {kVkUp, kShiftNone, "\x1b[A", kKeeps, true},
      {kVkUp, kCtrl | kShift, "\x1b[A", kKeeps, true},
      {kVkRight, kShiftNone, "\x1b[C", kKeeps, true},
      {kVkDown, kShiftNone, "\x1b[B", kKeeps, true},
      {kVkInsert, kShiftNone, "\x1b[2~", kKeeps, true},
      {kVkDelete, kShiftNone, "\x7f", 127, true},
      {kVkDelete, kCtrl, "\x7f", 127, true},
      // Left to the character event.
      {kVkEscape, kShiftNone, "", kKeeps, false},
      {kVkBack, kShiftNone, "", kKeeps, false},
      {kVkReturn, kShiftNone, "", kKeeps, false},
      {Letter('A'), kShift, "", kKeeps, false},
      {kVkSpace, kShiftNone, "", kKeeps, false},
      // Consumed without text; with Alt they are not in the table.
      {kVkF10, kShiftNone, "", kKeeps, true},
      {kVkF10, kShift, "", kKeeps, true},
      {kVkF10, kAlt, "", kKeeps, false},
      {kVkScroll, kCtrl, "", kKeeps, true},
      // Ctrl gives the controls a keyboard cannot type, whatever else is held.
      {Digit(3), kCtrl, "\x1b", 27, true},
      {Digit(4), kCtrl, "\x1c", 28, true},
      {Digit(5), kCtrl, "\x1d", 29, true},
      {Digit(6), kCtrl, "\x1e", 30, true},
      {Digit(7), kCtrl, "\x1f", 31, true},
      {Digit(3), kCtrl | kShift, "\x1b", 27, true},
      {Digit(3), kCtrl | kAlt, "\x1b", 27, true},
      {kVkReturn, kCtrl, "\n", 10, true},
      {Digit(0), kCtrl, kNul, 0, true},
      {Digit(1), kCtrl, "", kKeeps, false},
      {Digit(8), kCtrl, "", kKeeps, false},
      {kVkSpace, kCtrl, "", kKeeps, true},
      // Alt types nothing but NUL and CR LF, and opens no menu.
      {Digit(0), kAlt, kNul, 0, true},
      {kVkReturn, kAlt, "\r\n", 0xFF, true},
      {kVkReturn, kAlt | kCtrl, "\r\n", 0xFF, true},
      {Digit(5), kAlt, "", kKeeps, true},
      {Letter('A'), kAlt, "", kKeeps, true},
      {Letter('Z'), kAlt | kShift, "", kKeeps, true},
      {kVkSpace, kAlt, "", kKeeps, true},
      {kVkOemComma, kAlt, "", kKeeps, true},
      {kVkOemPeriod, kAlt, "", kKeeps, true},
      {kVkUp, kAlt, "", kKeeps, false},
      {kVkTab, kAlt, "", kKeeps, false},
      {kVkF1, kShiftNone, "", kKeeps, false},
      {kVkNone, kAlt | kCtrl | kShift, "", kKeeps, false},
  };
  for (const KeyDownCase& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.Key) + " shift " + std::to_string(c.Shift));
    const KeyDownTranslation t = TranslateKeyDown(c.Key, c.Shift);
    EXPECT_EQ(t.Text, c.Text);
    // Folds the optional into one int: no value becomes kKeeps, while a recorded NUL stays 0 and
    // remains distinct from it.
    EXPECT_EQ(t.LastKey ? int(*t.LastKey) : kKeeps, c.LastKey);
    EXPECT_EQ(t.Consumed, c.Consumed);
  }
}

struct CharCase {
  char Typed;
  bool Shift, CapsLock;
  char Sent;
};

// The typed character tells that it is a letter, but its own case is discarded: 'A' without Shift
// and Caps Lock goes out as 'a'. The signs @, [, ` and { sit directly beside the two letter ranges
// and would expose a bound that is off by one.
TEST(CharacterPath, LetterCaseFollowsShiftXorCapsLock) {
  const CharCase cases[] = {
      {'a', false, false, 'a'},
      {'A', false, false, 'a'},
      {'a', true, false, 'A'},
      {'a', false, true, 'A'},
      {'A', true, true, 'a'},
      {'a', true, true, 'a'},
      {'z', true, false, 'Z'},
      {'Z', false, false, 'z'},
      // Not letters, though they differ from one only in the case bit.
      {'@', false, false, '@'},
      {'`', true, false, '`'},
      {'[', true, true, '['},
      {'{', false, true, '{'},
      {'1', true, false, '1'},
      {'\x01', true, false, '\x01'},
      {'\x7f', true, true, '\x7f'},
  };
  for (const CharCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "typed " << c.Typed << " shift " << c.Shift << " caps "
                                      << c.CapsLock);
    EXPECT_EQ(WithLetterCase(uint8_t(c.Typed), UpperCaseLetters(c.Shift, c.CapsLock)),
              uint8_t(c.Sent));
  }
}

TEST(CommandMenuKey, AltMAloneOpensTheMenu) {
  constexpr KeyCode kM = kVkA + ('M' - 'A');
  EXPECT_TRUE(OpensCommandMenu(kM, kAlt));
  EXPECT_FALSE(OpensCommandMenu(kM, kShiftNone));
  EXPECT_FALSE(OpensCommandMenu(kM, kAlt | kShift));
  EXPECT_FALSE(OpensCommandMenu(kM, kAlt | kCtrl));
  // The next letter, N, with the right modifier: the key has to match too.
  EXPECT_FALSE(OpensCommandMenu(kM + 1, kAlt));
}

struct EchoCase {
  std::string Text;
  // Decides how the same text is shown: a lone ESC is <27> in the KeyDown form but is put in esc
  // quotes in the KeyUp form.
  EchoForm Form;
  std::string Shown;
};

// Sequences that begin with ESC are wrapped in esc quotes with the ESC byte still inside. In the
// KeyDown form the single bytes 0, 27 and 31 become numbers, while 26, Tab, LF and DEL stay as
// they are for the screen to handle.
TEST(OfflineEcho, KeyTextRenderings) {
  const EchoCase cases[] = {
      {"\x1b[A", EchoForm::KeyDown, " esc\"\x1b[A\" "},
      {"\x1b[11~", EchoForm::KeyUp, " esc\"\x1b[11~\" "},
      {"\x1b", EchoForm::KeyDown, "<27>"},
      {"\x1b", EchoForm::KeyUp, " esc\"\x1b\" "},
      {kNul, EchoForm::KeyDown, "<00>"},
      {"\x1f", EchoForm::KeyDown, "<31>"},
      {"\x1f", EchoForm::KeyUp, "\x1f"},
      {"\x1a", EchoForm::KeyDown, "\x1a"},
      {"\t", EchoForm::KeyDown, "\t"},
      {"\n", EchoForm::KeyDown, "\n"},
      {"\r\n", EchoForm::KeyDown, "\r\n"},
      {"\x7f", EchoForm::KeyDown, "\x7f"},
      {"abc/", EchoForm::KeyUp, "abc/"},
  };
  for (const EchoCase& c : cases) {
    EXPECT_EQ(OfflineKeyEcho(c.Text, c.Form), c.Shown);
  }
}

// Bytes 7, 8 and 13 reach the screen unchanged so that it can act on them; 6 and 14, just outside
// that range, are shown as two-digit numbers, as is 31, the last before the space.
TEST(OfflineEcho, TypedCharacterRenderings) {
  const std::pair<uint8_t, std::string> cases[] = {
      {0, "<00>"},  {1, "<01>"},  {6, "<06>"},  {7, "\a"}, {8, "\b"},  {13, "\r"},
      {14, "<14>"}, {27, "<27>"}, {31, "<31>"}, {32, " "}, {'a', "a"}, {127, "\x7f"},
  };
  for (const auto& [typed, shown] : cases) {
    EXPECT_EQ(OfflineCharEcho(typed), shown) << "byte " << int(typed);
  }
}

TEST(CapsLockGuess, TypedLettersTellTheStateAndTheLockKeyTogglesIt) {
  CapsLockGuess guess;
  EXPECT_FALSE(guess.On());
  guess.KeyPressed(kVkCapital, kShiftNone, std::nullopt);
  EXPECT_TRUE(guess.On());
  guess.KeyPressed(Letter('A'), kShiftNone, 'a');  // the toggle was missed elsewhere
  EXPECT_FALSE(guess.On());
  // With Shift held, a lower-case letter means that Caps Lock is on; the upper-case 'B' further
  // down means that it is off.
  guess.KeyPressed(Letter('A'), kShift, 'a');
  EXPECT_TRUE(guess.On());
  // A digit and a control character say nothing about Caps Lock, so the guess must stay on through
  // both.
  guess.KeyPressed(Digit(1), kShiftNone, '1');
  guess.KeyPressed(Letter('A'), kCtrl, '\x01');
  EXPECT_TRUE(guess.On());
  guess.KeyPressed(Letter('B'), kShift, 'B');
  EXPECT_FALSE(guess.On());
}

}  // namespace
}  // namespace vekta

// Key releases: the function keys' sequences with and without Shift, the keys that watch for
// the board's transfer prompt, and the shortcuts handed to the window.
#include "input/key_up.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

constexpr KeyCode F(int n) {
  return static_cast<KeyCode>(kVkF1 + n - 1);
}

TEST(KeyUp, FunctionKeysAloneAndWithShift) {
  struct Case {
    int key;
    const char* alone;
    const char* shifted;
  };
  const Case cases[] = {
      {1, "[11~", ""},     {2, "[12~", ""},      {3, "[13~", "[25~"}, {4, "[14~", "[26~"},
      {5, "[15~", "[28~"}, {6, "[17~", "[29~"},  {7, "[18~", "[31~"}, {8, "[19~", "[32~"},
      {9, "[20~", "[33~"}, {10, "[21~", "[34~"}, {11, "[23~", ""},    {12, "[24~", ""},
  };
  auto esc = [](const char* tail) { return *tail ? "\x1b" + std::string(tail) : std::string(); };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslateKeyUp(F(c.key), kShiftNone).Text, esc(c.alone)) << "F" << c.key;
    EXPECT_EQ(TranslateKeyUp(F(c.key), kShift).Text, esc(c.shifted)) << "shift-F" << c.key;
    for (const ShiftState held :
         {ShiftState{kAlt}, ShiftState{kCtrl}, ShiftState{kCtrl | kShift}}) {
      EXPECT_EQ(TranslateKeyUp(F(c.key), held).Text, "") << "F" << c.key << " held " << int(held);
    }
  }
  EXPECT_EQ(TranslateKeyUp(F(13), kShiftNone).Text, "") << "F13 has no sequence";
}

TEST(KeyUp, OnlyF11AndF12AloneWatchForTheTransferPrompt) {
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(TranslateKeyUp(F(n), kShiftNone).WatchesForTransfer, n >= 11) << n;
    EXPECT_FALSE(TranslateKeyUp(F(n), kShift).WatchesForTransfer) << n;
    EXPECT_FALSE(TranslateKeyUp(F(n), kAlt).WatchesForTransfer) << n;
  }
}

TEST(KeyUp, AltPPastesAndAltZCancelsOnlyWithAltAlone) {
  const KeyCode p = kVkA + ('P' - 'A'), z = kVkA + ('Z' - 'A');
  EXPECT_EQ(TranslateKeyUp(p, kAlt).Command, KeyUpCommand::PasteClipboard);
  EXPECT_EQ(TranslateKeyUp(z, kAlt).Command, KeyUpCommand::CancelPaste);
  for (const ShiftState other : {ShiftState{kShiftNone}, ShiftState{kAlt | kShift},
                                 ShiftState{kAlt | kCtrl}, ShiftState{kCtrl}}) {
    EXPECT_EQ(TranslateKeyUp(p, other).Command, KeyUpCommand::None) << int(other);
    EXPECT_EQ(TranslateKeyUp(z, other).Command, KeyUpCommand::None) << int(other);
  }
  EXPECT_EQ(TranslateKeyUp(p, kAlt).Text, "");
}

TEST(KeyUp, VolumeKeysWithAltAloneAndTheBellWithCtrlAlone) {
  const KeyCode nine = kVk0 + 9;
  struct Case {
    KeyCode key;
    ShiftState shift;
    KeyUpCommand command;
  };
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

}  // namespace
}  // namespace vekta

/*
 * Translates a key release by table lookup. TranslateKeyUp passes F1 to F12 without Alt or Ctrl to
 * FunctionKeyUp, which yields text, and everything else to ShortcutOf, which yields a command, so
 * a result never carries both. Nothing is sent or carried out here: the caller acts on the result.
 * The tables are constant, so calls share no state.
 */
#include "input/key_up.h"

#include <cstddef>

namespace vekta {
namespace {

struct FunctionKey {
  const char* Alone;
  const char* Shifted;  // nullptr: nothing
};

// F1 to F12; the shifted row follows the board's editor, which has no use for shifted F1, F2,
// F11 or F12.
constexpr FunctionKey kFunctionKeys[] = {
    {"\x1b[11~", nullptr},    {"\x1b[12~", nullptr},    {"\x1b[13~", "\x1b[25~"},
    {"\x1b[14~", "\x1b[26~"}, {"\x1b[15~", "\x1b[28~"}, {"\x1b[17~", "\x1b[29~"},
    {"\x1b[18~", "\x1b[31~"}, {"\x1b[19~", "\x1b[32~"}, {"\x1b[20~", "\x1b[33~"},
    {"\x1b[21~", "\x1b[34~"}, {"\x1b[23~", nullptr},    {"\x1b[24~", nullptr},
};
constexpr int kF11 = kVkF1 + 10;
constexpr int kF12 = kVkF1 + 11;

KeyUpTranslation FunctionKeyUp(KeyCode key, ShiftState shift) {
  // Indexes without a check of its own: TranslateKeyUp has already limited key to F1 to F12.
  const FunctionKey& f = kFunctionKeys[key - kVkF1];
  const char* text = Holds(shift, kShift) ? f.Shifted : f.Alone;
  KeyUpTranslation out;
  // Leaves before the watch is set, so shifted F11 and F12 neither send text nor ask for the
  // watch.
  if (text == nullptr) return out;
  out.Text = text;
  out.WatchesForTransfer = key == kF11 || key == kF12;
  return out;
}

// Relies on consecutive letter codes: Letter('C') is kVkA + 2.
constexpr KeyCode Letter(char c) {
  return static_cast<KeyCode>(kVkA + (c - 'A'));
}
constexpr KeyCode Digit(int n) {
  return static_cast<KeyCode>(kVk0 + n);
}

struct Shortcut {
  KeyCode Key;
  KeyUpCommand Command;
};

// With Alt alone.
constexpr Shortcut kAltKeys[] = {
    {Letter('A'), KeyUpCommand::FlushReceived}, {Letter('B'), KeyUpCommand::SendBreak},
    {Letter('C'), KeyUpCommand::ClearGraphics}, {Letter('D'), KeyUpCommand::ClearText},
    {Letter('L'), KeyUpCommand::ToggleLogging}, {Letter('P'), KeyUpCommand::PasteClipboard},
    {Letter('R'), KeyUpCommand::ResetTerminal}, {Letter('U'), KeyUpCommand::ToggleCursor},
    {Letter('Z'), KeyUpCommand::CancelPaste},   {kVkOemComma, KeyUpCommand::VolumeDown},
    {kVkOemPeriod, KeyUpCommand::VolumeUp},
};

// With Alt and without Shift; Ctrl may be held too, so that ctrl-alt-3 both types its key-down
// ESC and raises RTS.
constexpr Shortcut kAltDigitKeys[] = {
    {kVkUp, KeyUpCommand::ScrollToTop},           {Digit(6), KeyUpCommand::ScrollToTop},
    {Digit(1), KeyUpCommand::AssertDtr},          {Digit(2), KeyUpCommand::ClearDtr},
    {Digit(3), KeyUpCommand::AssertRts},          {Digit(4), KeyUpCommand::ClearRts},
    {Digit(7), KeyUpCommand::ControlStringInput}, {Digit(8), KeyUpCommand::TogglePause},
};

// With Ctrl alone.
constexpr Shortcut kCtrlKeys[] = {
    {kVkSpace, KeyUpCommand::DisconnectOrReconnect},
    {Digit(1), KeyUpCommand::ClockNotice},
    {Digit(2), KeyUpCommand::LampTest},
    {Digit(9), KeyUpCommand::RingBell},
};

// None doubles as "not found", which lets ShortcutOf go on to another table.
template <size_t N>
KeyUpCommand Find(const Shortcut (&table)[N], KeyCode key) {
  for (const Shortcut& s : table) {
    if (s.Key == key) return s.Command;
  }
  return KeyUpCommand::None;
}

KeyUpCommand ShortcutOf(KeyCode key, ShiftState shift) {
  if (key == kVkScroll) return KeyUpCommand::TogglePause;  // whatever else is held
  const bool alt = Holds(shift, kAlt), ctrl = Holds(shift, kCtrl);
  // Every shortcut below this line needs Shift up; only the Scroll key above ignores it.
  if (Holds(shift, kShift)) return KeyUpCommand::None;
  if (alt && !ctrl) {
    // A miss falls through to the digit table, so alt-1 still finds AssertDtr. With Ctrl held as
    // well this table is skipped, and ctrl-alt-A gives None.
    if (const KeyUpCommand c = Find(kAltKeys, key); c != KeyUpCommand::None) return c;
  }
  if (alt) return Find(kAltDigitKeys, key);
  return ctrl ? Find(kCtrlKeys, key) : KeyUpCommand::None;
}

}  // namespace

KeyUpTranslation TranslateKeyUp(KeyCode key, ShiftState shift) {
  const bool alt = Holds(shift, kAlt), ctrl = Holds(shift, kCtrl);
  // With Alt or Ctrl held a function key goes to ShortcutOf, where no table lists it, so the
  // result is empty.
  if (key >= kVkF1 && key <= kF12 && !alt && !ctrl) return FunctionKeyUp(key, shift);
  KeyUpTranslation out;
  out.Command = ShortcutOf(key, shift);
  return out;
}

}  // namespace vekta

#include "input/key_up.h"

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
  const FunctionKey& f = kFunctionKeys[key - kVkF1];
  const char* text = Holds(shift, kShift) ? f.Shifted : f.Alone;
  KeyUpTranslation out;
  if (text == nullptr) return out;
  out.Text = text;
  out.WatchesForTransfer = key == kF11 || key == kF12;
  return out;
}

KeyCode Letter(char c) {
  return static_cast<KeyCode>(kVkA + (c - 'A'));
}

}  // namespace

KeyUpTranslation TranslateKeyUp(KeyCode key, ShiftState shift) {
  const bool alt = Holds(shift, kAlt), ctrl = Holds(shift, kCtrl);
  if (key >= kVkF1 && key <= kF12 && !alt && !ctrl) return FunctionKeyUp(key, shift);
  KeyUpTranslation out;
  if (alt && !ctrl && !Holds(shift, kShift)) {
    if (key == Letter('P')) out.Command = KeyUpCommand::PasteClipboard;
    if (key == Letter('Z')) out.Command = KeyUpCommand::CancelPaste;
    if (key == kVkOemComma) out.Command = KeyUpCommand::VolumeDown;
    if (key == kVkOemPeriod) out.Command = KeyUpCommand::VolumeUp;
  }
  if (ctrl && !alt && !Holds(shift, kShift) && key == kVk0 + 9)
    out.Command = KeyUpCommand::RingBell;
  if (alt && !ctrl && !Holds(shift, kShift) && key == Letter('R'))
    out.Command = KeyUpCommand::ResetTerminal;
  return out;
}

}  // namespace vekta

#include "input/qt/qt_input_events.h"

namespace vekta {
namespace {

struct KeyPair {
  int Qt;
  KeyCode Key;
};

constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, kVkBack},    {Qt::Key_Tab, kVkTab},        {Qt::Key_Backtab, kVkTab},
    {Qt::Key_Return, kVkReturn},     {Qt::Key_Enter, kVkReturn},   {Qt::Key_Shift, kVkShift},
    {Qt::Key_Control, kVkControl},   {Qt::Key_Alt, kVkMenu},       {Qt::Key_CapsLock, kVkCapital},
    {Qt::Key_Escape, kVkEscape},     {Qt::Key_Space, kVkSpace},    {Qt::Key_PageUp, kVkPrior},
    {Qt::Key_PageDown, kVkNext},     {Qt::Key_End, kVkEnd},        {Qt::Key_Home, kVkHome},
    {Qt::Key_Left, kVkLeft},         {Qt::Key_Up, kVkUp},          {Qt::Key_Right, kVkRight},
    {Qt::Key_Down, kVkDown},         {Qt::Key_Insert, kVkInsert},  {Qt::Key_Delete, kVkDelete},
    {Qt::Key_ScrollLock, kVkScroll}, {Qt::Key_Comma, kVkOemComma}, {Qt::Key_Period, kVkOemPeriod},
};

// The xkb key codes of the digit row, 1 to 9 then 0, as the X11 and Wayland platforms report
// them. Qt names a shifted digit by its symbol (Shift-3 is "#" on a US layout), but the key
// code names the key, whatever the layout and modifiers.
constexpr quint32 kXkbDigitOne = 10, kXkbDigitZero = 19;

std::optional<KeyCode> DigitRowKey(quint32 scanCode) {
  if (scanCode < kXkbDigitOne || scanCode > kXkbDigitZero) return std::nullopt;
  return KeyCode(kVk0 + (scanCode - kXkbDigitOne + 1) % 10);
}

KeyCode KeyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
  if (digit) return KeyCode((keypad ? kVkNumpad0 : kVk0) + (key - Qt::Key_0));
  if (keypad) {
    // The keypad's decimal key is not the period key of the Alt shortcuts.
    if (key == Qt::Key_Period || key == Qt::Key_Comma) return kVkNone;
  } else if (const auto row = DigitRowKey(event.nativeScanCode())) {
    return *row;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return KeyCode(kVkA + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return KeyCode(kVkF1 + (key - Qt::Key_F1));
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.Qt == key) return pair.Key;
  }
  return kVkNone;
}

// Platforms differ in whether Ctrl with a letter already yields its control character.
uint8_t WithControl(uint8_t c) {
  const bool controllable = (c >= '@' && c <= '_') || (c >= 'a' && c <= 'z');
  return controllable ? c & 0x1F : c;
}

std::optional<uint8_t> CharacterOf(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.size() != 1 || text[0].unicode() > 0x7F) return std::nullopt;
  const auto c = static_cast<uint8_t>(text[0].unicode());
  return event.modifiers().testFlag(Qt::ControlModifier) ? WithControl(c) : c;
}

}  // namespace

ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  ShiftState shift = kShiftNone;
  if (modifiers.testFlag(Qt::ShiftModifier)) shift |= kShift;
  if (modifiers.testFlag(Qt::AltModifier)) shift |= kAlt;
  if (modifiers.testFlag(Qt::ControlModifier)) shift |= kCtrl;
  return shift;
}

KeyStroke KeyStrokeOf(const QKeyEvent& event) {
  return {KeyCodeOf(event), ShiftStateOf(event.modifiers()), CharacterOf(event)};
}

MouseButton MouseButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

}  // namespace vekta

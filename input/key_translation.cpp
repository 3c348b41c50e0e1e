#include "input/key_translation.h"

#include <cstdio>

namespace vekta {
namespace {

constexpr uint8_t kEsc = 27, kLf = 10, kNul = 0;
constexpr uint8_t kAltEnterKey = 0xFF;

struct KeyText {
  KeyCode Key;
  std::string_view Text;
};

// Keys typed without Alt; Escape, Backspace and Enter are left to the character event.
constexpr KeyText kEditingKeys[] = {
    {kVkTab, "\t"},       {kVkPrior, "\x1b[5~"},  {kVkNext, "\x1b[6~"}, {kVkEnd, "\x1b[4~"},
    {kVkHome, "\x1b[1~"}, {kVkLeft, "\x1b[D"},    {kVkUp, "\x1b[A"},    {kVkRight, "\x1b[C"},
    {kVkDown, "\x1b[B"},  {kVkInsert, "\x1b[2~"}, {kVkDelete, "\x7f"},
};

std::string_view EditingKeyText(KeyCode key) {
  for (const KeyText& entry : kEditingKeys) {
    if (entry.Key == key) return entry.Text;
  }
  return {};
}

// Control characters that a keyboard cannot otherwise type, with Ctrl held.
std::optional<uint8_t> CtrlKeyByte(KeyCode key) {
  if (key >= kVk0 + 3 && key <= kVk0 + 7) return static_cast<uint8_t>(kEsc + (key - kVk0 - 3));
  if (key == kVkReturn) return kLf;
  if (key == kVk0) return kNul;
  return std::nullopt;
}

// Alt combinations that the key-up shortcuts use must never type or open a menu.
bool AltShortcutKey(KeyCode key) {
  return key == kVkSpace || IsDigitKey(key) || IsLetterKey(key) || key == kVkOemComma ||
         key == kVkOemPeriod;
}

bool Invisible(uint8_t c) {
  return c == kNul || (c >= kEsc && c <= 31);
}

std::string AngleBracketed(uint8_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "<%.2d>", value);
  return text;
}

}  // namespace

KeyDownTranslation TranslateKeyDown(KeyCode key, ShiftState shift) {
  const bool alt = Holds(shift, kAlt);
  const bool ctrl = Holds(shift, kCtrl);
  KeyDownTranslation result;
  if (!alt) {
    result.Text = EditingKeyText(key);
    result.Consumed = key == kVkF10 || key == kVkScroll;
  }
  if (const auto byte = CtrlKeyByte(key); ctrl && byte) result.Text.assign(1, char(*byte));
  if (alt && key == kVk0) result.Text.assign(1, char(kNul));
  if (result.Text.size() == 1) result.LastKey = static_cast<uint8_t>(result.Text[0]);
  if (alt && key == kVkReturn) {
    result.Text = "\r\n";
    result.LastKey = kAltEnterKey;
  }
  if (!result.Text.empty()) result.Consumed = true;
  if (ctrl && key == kVkSpace) result.Consumed = true;
  if (alt && AltShortcutKey(key)) result.Consumed = true;
  return result;
}

uint8_t WithLetterCase(uint8_t c, bool upperCase) {
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!letter) return c;
  constexpr uint8_t kCaseBit = 0x20;
  return static_cast<uint8_t>(upperCase ? c & ~kCaseBit : c | kCaseBit);
}

std::string OfflineKeyEcho(std::string_view text, EchoForm form) {
  const bool escape = !text.empty() && static_cast<uint8_t>(text[0]) == kEsc;
  // The ESC byte itself shows nothing, so the sequence is framed to stay readable.
  if (escape && (form == EchoForm::KeyUp || text.size() >= 2)) {
    return " esc\"" + std::string(text) + "\" ";
  }
  if (form == EchoForm::KeyDown && text.size() == 1 && Invisible(static_cast<uint8_t>(text[0]))) {
    return AngleBracketed(static_cast<uint8_t>(text[0]));
  }
  return std::string(text);
}

std::string OfflineCharEcho(uint8_t c) {
  // BEL, BS, HT, LF, VT, FF and CR act on the screen; the other controls are written out.
  if (c < 7 || (c >= 14 && c <= 31)) return AngleBracketed(c);
  return std::string(1, char(c));
}

}  // namespace vekta

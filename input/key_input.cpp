#include "input/key_input.h"

#include <utility>

namespace vekta {

KeyInput::KeyInput(SerialLink& link, TransferState& transfers, TextScreen& screen, RingIo& rings,
                   PromptWatch& transferWatch, Clock clock)
    : link_(link),
      transfers_(transfers),
      screen_(screen),
      rings_(rings),
      transferWatch_(transferWatch),
      clock_(std::move(clock)),
      lastKeyTime_(clock_()) {}

void KeyInput::KeyDown(KeyCode& key, ShiftState shift) {
  lastKeyTime_ = clock_();
  if (transfers_.SnapshotVisible) return;  // the snapshot view takes its own keys
  const KeyDownTranslation translation = TranslateKeyDown(key, shift);
  if (translation.LastKey) lastKey_ = *translation.LastKey;
  if (translation.Consumed) key = kVkNone;
  SendKeyText(translation.Text, EchoForm::KeyDown);
}

void KeyInput::CharTyped(uint8_t c, ShiftState shift) {
  if (transfers_.SnapshotVisible) return;
  constexpr uint8_t kCtrlC = 3;
  // Cancelling a transfer must work even while its keys are being dropped.
  if (c == kCtrlC) transfers_.TransferCancel = true;
  c = WithLetterCase(c, UpperCaseLetters(Holds(shift, kShift), CapsLockOn()));
  lastKey_ = c;
  if (transfers_.Paste.Running()) return;
  if (!link_.Online()) {
    screen_.PutString(OfflineCharEcho(c));
    // Local typing restarts the status line's receive and transmit counters.
    const int64_t now = clock_();
    link_.LastRxTime = now;
    link_.LastTxTime = now;
    return;
  }
  if (!transfers_.OwnsLink()) rings_.TxPut(std::string_view(reinterpret_cast<char*>(&c), 1));
}

KeyUpCommand KeyInput::KeyUp(KeyCode key, ShiftState shift) {
  lastKeyTime_ = clock_();
  if (transfers_.SnapshotVisible) {
    const bool closes = key == kVkReturn || key == kVkEscape;
    return closes ? KeyUpCommand::CloseSnapshot : KeyUpCommand::None;
  }
  const KeyUpTranslation translation = TranslateKeyUp(key, shift);
  if (translation.WatchesForTransfer) transferWatch_.Arm(kTransferWatchMs);
  SendKeyText(translation.Text, EchoForm::KeyUp);
  return translation.Command;
}

void KeyInput::SendKeyText(std::string_view text, EchoForm form) {
  if (text.empty() || transfers_.Paste.Running()) return;
  if (!link_.Online()) {
    screen_.PutString(OfflineKeyEcho(text, form));
    return;
  }
  // A full ring drops the text after its wait; typing has nothing better to do with it.
  if (!transfers_.OwnsLink()) rings_.TxPut(text.substr(0, RingIo::kMaxPut));
}

}  // namespace vekta

#include "input/key_input.h"

#include <utility>

#include "input/send_gates.h"

namespace vekta {

KeyInput::KeyInput(SharedState& shared, TextScreen& screen, RingIo& rings, Clock clock,
                   std::function<bool()> lettersUpperCase)
    : shared_(shared),
      screen_(screen),
      rings_(rings),
      clock_(std::move(clock)),
      lettersUpperCase_(std::move(lettersUpperCase)) {}

void KeyInput::KeyDown(KeyCode& key, ShiftState shift) {
  shared_.LastKeyTime = clock_();
  if (shared_.SnapshotVisible) return;  // the snapshot view takes its own keys
  const KeyDownTranslation translation = TranslateKeyDown(key, shift);
  if (translation.LastKey) shared_.LastKey = *translation.LastKey;
  if (translation.Consumed) key = kVkNone;
  SendKeyText(translation.Text, EchoForm::KeyDown);
}

void KeyInput::CharTyped(uint8_t c) {
  if (shared_.SnapshotVisible) return;
  constexpr uint8_t kCtrlC = 3;
  // Cancelling a transfer must work even while its keys are being dropped.
  if (c == kCtrlC) shared_.TransferCancel = true;
  c = WithLetterCase(c, lettersUpperCase_());
  shared_.LastKey = c;
  if (shared_.Paste.Running()) return;
  if (!Online(shared_)) {
    screen_.PutString(OfflineCharEcho(c));
    // Local typing restarts the status line's receive and transmit counters.
    const int64_t now = clock_();
    shared_.LastRxTime = now;
    shared_.LastTxTime = now;
    return;
  }
  if (!TransferOwnsLink(shared_)) rings_.TxPut(std::string_view(reinterpret_cast<char*>(&c), 1));
}

void KeyInput::KeyUp() {
  shared_.LastKeyTime = clock_();
}

void KeyInput::SendKeyText(std::string_view text, EchoForm form) {
  if (text.empty() || shared_.Paste.Running()) return;
  if (!Online(shared_)) {
    screen_.PutString(OfflineKeyEcho(text, form));
    return;
  }
  // A full ring drops the text after its wait; typing has nothing better to do with it.
  if (!TransferOwnsLink(shared_)) rings_.TxPut(text.substr(0, RingIo::kMaxPut));
}

}  // namespace vekta

// The keyboard handlers of the main window, free of the toolkit: the key-down, character and
// key-release events become bytes for the board, or, offline, a readable loopback on the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/clock.h"
#include "datapath/prompt_watch.h"
#include "datapath/ring_io.h"
#include "input/key_translation.h"
#include "input/key_up.h"
#include "input/virtual_keys.h"
#include "screen/text_screen.h"
#include "serial/serial_link.h"
#include "transfer/transfer_state.h"

namespace vekta {

class KeyInput {
 public:
  KeyInput(SerialLink& link, TransferState& transfers, TextScreen& screen, RingIo& rings,
           PromptWatch& transferWatch, Clock clock);

  // Answers whether Caps Lock is on; the window sets it.
  std::function<bool()> CapsLockOn = [] { return false; };

  // Sets key to 0 when it consumes the key: no character event follows.
  void KeyDown(KeyCode& key, ShiftState shift);
  // The single byte a key typed, for a key that key-down did not consume, with the modifiers
  // its event carried: by the time a queued key is handled, Shift may be up or down again.
  void CharTyped(uint8_t c, ShiftState shift);
  // Any key release: sends a function key's sequence; returns the shortcut the window is to
  // carry out.
  KeyUpCommand KeyUp(KeyCode key, ShiftState shift);

  // The common output step of typed text: to the board online, onto the screen offline.
  void SendKeyText(std::string_view text, EchoForm form);

  // The last key typed (for the status line) and when any key last went down or up.
  uint8_t LastKey() const { return lastKey_; }
  int64_t LastKeyTime() const { return lastKeyTime_; }

 private:
  SerialLink& link_;
  TransferState& transfers_;
  TextScreen& screen_;
  RingIo& rings_;
  PromptWatch& transferWatch_;
  Clock clock_;
  uint8_t lastKey_ = 0;
  int64_t lastKeyTime_;
};

}  // namespace vekta

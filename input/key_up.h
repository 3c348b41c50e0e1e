// What releasing a key does, decided once per press rather than per auto-repeat: the function
// keys' sequences (F11 and F12 also open the watch for the board's transfer prompt) and the
// shortcuts that act on the terminal itself.
#pragma once

#include <string>

#include "input/virtual_keys.h"

namespace vekta {

// Shortcuts the window carries out: they act on the terminal, the port or the window itself.
enum class KeyUpCommand {
  None,
  PasteClipboard,
  CancelPaste,
  CloseSnapshot,
  VolumeDown,
  VolumeUp,
  RingBell,
  FlushReceived,
  SendBreak,
  ClearGraphics,
  ClearText,
  ToggleLogging,
  ToggleCursor,
  ScrollToTop,
  AssertDtr,
  ClearDtr,
  AssertRts,
  ClearRts,
  ControlStringInput,
  TogglePause,
  DisconnectOrReconnect,
  ClockNotice,
  LampTest,
  ResetTerminal,
};

// How long the received text is watched for the board's transfer prompt after F11 or F12, whose
// sequences the board takes as its commands to load and to save a program.
inline constexpr int kTransferWatchMs = 250;

struct KeyUpTranslation {
  std::string Text;  // for the board, sent in its key-up form
  bool WatchesForTransfer = false;
  KeyUpCommand Command = KeyUpCommand::None;
};

KeyUpTranslation TranslateKeyUp(KeyCode key, ShiftState shift);

}  // namespace vekta

// What the transfers (paste, XMODEM) and the snapshot view tell the rest of the terminal: whether
// they run and so own the link or the keyboard, and the cancel request typed meanwhile.
#pragma once

#include <string>

namespace vekta {

// The text still to upload; a paste runs while Position is not 0.
struct PasteQueue {
  std::string Text;
  int Position = 0;  // 1-based position of the next byte to send
  int Length = 0;
  bool Running() const { return Position != 0; }
};

struct TransferState {
  PasteQueue Paste;
  // Set when the board's prompt asks for a load (a save); cleared when that transfer ends.
  bool XmodemLoad = false;
  bool XmodemSave = false;
  bool XmodemPending = false;
  bool TransferCancel = false;   // ctrl-C typed while a transfer runs
  bool SnapshotVisible = false;  // the text snapshot view lies over the terminal and takes input

  // An XMODEM transfer owns the link while it is pending or running.
  bool OwnsLink() const { return XmodemLoad || XmodemSave; }
};

}  // namespace vekta

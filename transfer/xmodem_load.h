// Loading a program into the board: after the board has answered F11 with its transfer command
// line, the terminal cancels the board's own start, asks for the file, types the board's receive
// command and sends the program in checksum XMODEM blocks, repeating a block the board refuses.
// A state machine stepped by the transfer timer and by arriving data; it never waits.
#pragma once

#include <optional>
#include <string>

#include "transfer/xmodem_block.h"

namespace vekta {

class XmodemLoader {
 public:
  XmodemLoader(xmodem::Context context, int blockTimeoutMs);

  // Flushes what was received and cancels the board's start, awaiting its ACK.
  void Start();
  // Takes what has arrived and acts on the time that has passed.
  void Step();

  // The file dialog is due: the board acknowledged the cancel.
  bool WantsProgram() const { return phase_ == Phase::ChoosingFile; }
  // The file's bytes, or nothing when the dialog was cancelled (or the file unreadable).
  void ProgramChosen(std::optional<std::string> fileBytes);

  xmodem::End End() const { return end_; }

 private:
  enum class Phase { CancelAck, ChoosingFile, AwaitNak, AwaitAck, AwaitEotAck, Ended };

  void OnByte(uint8_t byte);
  void OnTimeout();
  void SendBlock();
  void OnAck();
  void Finish(xmodem::End end);
  void Enter(Phase phase, int timeoutMs);
  // Neither ended nor waiting for the file dialog: the board's bytes and the time matter.
  bool Exchanging() const { return phase_ != Phase::Ended && phase_ != Phase::ChoosingFile; }

  xmodem::Context c_;
  int blockTimeoutMs_;
  Phase phase_ = Phase::CancelAck;
  xmodem::End end_ = xmodem::End::Running;
  int64_t deadline_ = 0;
  std::string program_;
  size_t sent_ = 0;  // bytes of the program in blocks already acknowledged
  int retries_ = 0;
  xmodem::CancelPair cancels_;
};

}  // namespace vekta

// Saving the board's program: after the board has answered F12 with its transfer command line,
// the terminal asks for checksum XMODEM blocks with NAK and collects them, checking each block's
// number and checksum and asking again for a bad one. A state machine stepped by the transfer
// timer and by arriving data; it never waits. The file dialog and the writing come after it.
#pragma once

#include <string>

#include "transfer/xmodem_block.h"

namespace vekta {

class XmodemSaver {
 public:
  static constexpr int kByteTimeoutMs = 300;
  static constexpr int kNakRepeatMs = 1000;

  XmodemSaver(xmodem::Context context, int blockTimeoutMs);

  // Flushes what was received and asks the board to start with a NAK.
  void Start();
  // Takes what has arrived and acts on the time that has passed.
  void Step();

  xmodem::End End() const { return end_; }
  // The program once completed: NUL fill removed, ended by CR LF.
  const std::string& Program() const { return program_; }

 private:
  enum class Phase { AwaitFirst, AwaitBlock, InBlock, Ended };

  void OnByte(uint8_t byte);
  void OnBlockComplete();
  void AskAgain();
  void AwaitNextBlock();
  void OnTime(int64_t now);
  void Finish(xmodem::End end);

  xmodem::Context c_;
  int blockTimeoutMs_;
  Phase phase_ = Phase::AwaitFirst;
  xmodem::End end_ = xmodem::End::Running;
  std::string program_;
  std::string block_;  // number, complement, data and checksum of the block arriving
  uint8_t expected_ = 1;
  int badTries_ = 0;
  int naks_ = 0;  // NAKs sent before the first block
  int64_t started_ = 0;
  int64_t lastNak_ = 0;
  int64_t lastByte_ = 0;
  int64_t deadline_ = 0;      // of the whole wait for the next block
  int64_t dataDeadline_ = 0;  // of the data part of the block arriving
  xmodem::CancelPair cancels_;
};

}  // namespace vekta

// Received bytes from the ring through the escape interpreter and the graphics-command
// interpreter into character output: ENQ answered, the board's transfer prompts watched for, and
// each drain kept within a time budget so that the window stays responsive.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "base/clock.h"
#include "datapath/byte_stage.h"
#include "datapath/prompt_watch.h"
#include "datapath/ring_io.h"
#include "screen/text_screen.h"

namespace vekta {

class ReceivePipeline {
 public:
  static constexpr int kBudgetMs = 30;

  ReceivePipeline(TextScreen& screen, RingIo& rings, ByteStage& vt, ByteStage& vekta, Clock clock);

  // Told when the watch spots a prompt; the drain that saw it stops there.
  std::function<void(TransferPrompt)> OnPrompt = [](TransferPrompt) {};

  // Takes bytes while the budget since start lasts; false when a transfer prompt stopped it.
  // A drain started while one is already under way (a reply's wait pumps events) takes nothing:
  // the bytes stay in the ring for the outer one, so none lands inside another's half-done work.
  bool Drain(int64_t start);

  // One received byte through ENQ handling and both interpreters (no prompt watch).
  void Process(uint8_t byte);

  // Whether a drain is under way further up the stack.
  bool Draining() const { return draining_; }

  PromptWatch& Watch() { return watch_; }
  // Bytes taken from the ring so far.
  int64_t Taken() const { return taken_; }

 private:
  bool DrainWithin(int64_t start);
  size_t TakeRun(std::span<const uint8_t> bytes);

  TextScreen& screen_;
  RingIo& rings_;
  ByteStage& vt_;
  ByteStage& vekta_;
  Clock clock_;
  PromptWatch watch_;
  bool draining_ = false;
  int64_t taken_ = 0;
};

}  // namespace vekta

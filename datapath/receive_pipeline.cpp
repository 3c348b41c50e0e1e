#include "datapath/receive_pipeline.h"

#include <utility>

namespace vekta {
namespace {

constexpr uint8_t kEnq = 5, kAck = 6;
// Reading the clock costs as much as interpreting a byte, so the budget is checked against a
// reading at most this many bytes old.
constexpr int kBytesPerClockRead = 16;

}  // namespace

ReceivePipeline::ReceivePipeline(TextScreen& screen, RingIo& rings, ByteStage& vt, ByteStage& vekta,
                                 Clock clock)
    : screen_(screen), rings_(rings), vt_(vt), vekta_(vekta), clock_(std::move(clock)) {}

bool ReceivePipeline::Drain(int64_t start) {
  if (draining_) return true;
  draining_ = true;
  const bool finished = DrainWithin(start);
  draining_ = false;
  return finished;
}

bool ReceivePipeline::DrainWithin(int64_t start) {
  int64_t now = start;
  for (int taken = 0;; ++taken) {
    if (taken % kBytesPerClockRead == 0) now = clock_();
    if (now - start >= kBudgetMs) return true;
    uint8_t byte = 0;
    if (!rings_.RxGet(byte)) return true;
    ++taken_;
    Process(byte);
    if (!watch_.Armed()) continue;
    const TransferPrompt prompt = watch_.See(byte);
    if (prompt == TransferPrompt::None) continue;
    OnPrompt(prompt);
    return false;
  }
}

void ReceivePipeline::Process(uint8_t byte) {
  if (byte == kEnq) {
    const char ack = kAck;
    rings_.Reply(std::string_view(&ack, 1));
    return;
  }
  if (vt_.PassesUnchanged(byte) && vekta_.PassesUnchanged(byte)) {
    screen_.PutChar(byte);
    return;
  }
  for (char passed : vt_.Feed(byte)) {
    for (char shown : vekta_.Feed(static_cast<uint8_t>(passed))) {
      screen_.PutChar(static_cast<uint8_t>(shown));
    }
  }
}

}  // namespace vekta

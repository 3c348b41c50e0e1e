#include "datapath/receive_pipeline.h"

#include <array>
#include <utility>

namespace vekta {
namespace {

constexpr uint8_t kEnq = 5, kAck = 6;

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

// Bytes are read from the ring a few hundred at a time, which spares its bookkeeping per byte,
// and the budget is checked once per batch: reading the clock costs as much as interpreting a
// few bytes. A graphics command may clear, scroll or fill the whole layer, so the budget is also
// checked after each one. A batch is taken from the ring as far as it was processed; a prompt
// leaves the rest there for the transfer.
bool ReceivePipeline::DrainWithin(int64_t start) {
  std::array<uint8_t, RingIo::kMaxTake> bytes;
  while (clock_() - start < kBudgetMs) {
    const int n = rings_.RxPeek(bytes.data());
    if (n == 0) return true;
    const uint32_t flushes = rings_.RxFlushes();
    bool commandEnded = false;
    for (int i = 0; i < n;) {
      if (commandEnded && clock_() - start >= kBudgetMs) {
        rings_.RxTaken(i);
        return true;
      }
      const uint8_t byte = bytes[i++];
      ++taken_;
      const bool inCommand = vekta_.InSequence();
      Process(byte);
      commandEnded = inCommand && !vekta_.InSequence();
      // An answer's wait runs other handlers, and one of them may flush the ring: the rest of
      // the batch is flushed with it.
      if (rings_.RxFlushes() != flushes) break;
      if (watch_.Armed()) {
        const TransferPrompt prompt = watch_.See(byte);
        if (prompt == TransferPrompt::None) continue;
        rings_.RxTaken(i);
        OnPrompt(prompt);
        return false;
      }
      const size_t run = TakeRun(std::span(bytes).subspan(i, n - i));
      i += static_cast<int>(run);
      taken_ += static_cast<int64_t>(run);
    }
    if (rings_.RxFlushes() == flushes) rings_.RxTaken(n);
  }
  return true;
}

// Bytes that need no handling one at a time: the parameters of a sequence the escape interpreter
// is collecting (and its end, if that cannot fail), then characters that both stages hand on
// unchanged, shown as one run.
size_t ReceivePipeline::TakeRun(std::span<const uint8_t> bytes) {
  const size_t absorbed = vt_.Absorb(bytes);
  size_t n = absorbed;
  while (n < bytes.size() && bytes[n] >= 0x20 && vt_.PassesUnchanged(bytes[n]) &&
         vekta_.PassesUnchanged(bytes[n])) {
    ++n;
  }
  if (n > absorbed) screen_.PutText(bytes.subspan(absorbed, n - absorbed));
  return n;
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

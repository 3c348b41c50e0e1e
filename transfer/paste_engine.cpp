#include "transfer/paste_engine.h"

#include <utility>

#include "transfer/upload_text.h"

namespace vekta {
namespace {

constexpr char kCr = 13;

}  // namespace

PasteEngine::PasteEngine(PasteQueue& queue, SerialLink& link, RingIo& rings, EscapeTime escape,
                         Clock clock)
    : queue_(queue),
      link_(link),
      rings_(rings),
      escape_(std::move(escape)),
      clock_(std::move(clock)),
      crTime_(clock_()) {}

void PasteEngine::Start(std::string text) {
  if (queue_.Running()) return;
  if (!HasNoControlChars(text)) NormalizeUploadText(text, true, false);
  if (text.empty()) return;
  queue_.Length = static_cast<int>(text.size());
  queue_.Text = std::move(text);
  queue_.Position = 1;
  ++run_;
}

void PasteEngine::Cancel() {
  if (queue_.Running()) End();
}

void PasteEngine::End() {
  queue_.Position = 0;
  queue_.Length = 0;
  queue_.Text.clear();
  ++run_;
}

int PasteEngine::Tick() {
  if (busy_) return kPastingIntervalMs;
  if (!queue_.Running()) return kIdleIntervalMs;
  const int64_t now = clock_();
  if (queue_.Position == 1) Begin(now);
  if (!link_.Online() || queue_.Position > queue_.Length) {
    End();
    return kIdleIntervalMs;
  }
  if (FastMode(now)) {
    SendChunk(now);
  } else {
    SendByte(now);
  }
  return kPastingIntervalMs;
}

void PasteEngine::EchoArrived() {
  if (busy_ || !Sending()) return;
  const int64_t now = clock_();
  if (FastMode(now)) SendChunk(now);
}

// Every paste begins in slow mode, until the board has been quiet for a while.
void PasteEngine::Begin(int64_t now) {
  escape_.Restart(now);
  lastWasCr_ = false;
  link_.PasteLinesPending = 0;
}

bool PasteEngine::Sending() const {
  return queue_.Position > 1 && queue_.Position <= queue_.Length && link_.Online();
}

bool PasteEngine::FastMode(int64_t now) const {
  return now - escape_.Read() > kEscapeQuietMs;
}

// A chunk ends right after its first control byte (so after every line end), at the chunk
// size, or at the end of the text; its CRs are counted before it is put, and forgotten after a
// silence if it was not taken.
void PasteEngine::SendChunk(int64_t now) {
  if (now - link_.LastRxTime > kEchoGiveUpMs) link_.PasteLinesPending = 0;
  if (link_.PasteLinesPending >= 1) return;
  const size_t limit = link_.CurrentPort().Rate > kFastLinkRate ? kFastLinkChunk : kChunk;
  const std::string& text = queue_.Text;
  size_t at = static_cast<size_t>(queue_.Position) - 1;
  std::string chunk;
  uint8_t byte = 0;
  do {
    byte = static_cast<uint8_t>(text[at++]);
    if (byte == kCr) ++link_.PasteLinesPending;
    chunk += static_cast<char>(byte);
  } while (at < text.size() && byte >= 32 && chunk.size() < limit);
  Put(chunk);
}

// After a line end, waits until both the line end and the board's last answer are a pause old.
void PasteEngine::SendByte(int64_t now) {
  if (lastWasCr_ && (now - crTime_ < kLineEndPauseMs || now - link_.LastRxTime < kLineEndPauseMs)) {
    return;
  }
  const char byte = queue_.Text[static_cast<size_t>(queue_.Position) - 1];
  lastWasCr_ = byte == kCr;
  if (lastWasCr_) crTime_ = now;
  Put(std::string(1, byte));
}

void PasteEngine::Put(const std::string& bytes) {
  const uint64_t run = run_;
  busy_ = true;
  const bool taken = rings_.TxPut(bytes);
  busy_ = false;
  if (taken && run == run_) queue_.Position += static_cast<int>(bytes.size());
}

}  // namespace vekta

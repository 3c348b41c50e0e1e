#include "transfer/xmodem_save.h"

#include <algorithm>
#include <utility>

namespace vekta {

using namespace xmodem;

namespace {

constexpr size_t kBlockTail = kDataSize + 3;  // number, complement, data, checksum

// What goes into the file: the fill of the last block dropped, the last line ended.
void EndProgram(std::string& program) {
  const size_t end = program.find_last_not_of('\0');
  program.resize(end == std::string::npos ? 0 : end + 1);
  if (!program.ends_with("\r\n")) program += "\r\n";
}

}  // namespace

XmodemSaver::XmodemSaver(Context context, int blockTimeoutMs)
    : c_(std::move(context)), blockTimeoutMs_(blockTimeoutMs) {}

void XmodemSaver::Start() {
  program_.clear();
  c_.Rings.RxFlush();
  started_ = lastNak_ = lastByte_ = c_.Now();
  c_.Send(kNak);
  naks_ = 1;
  phase_ = Phase::AwaitFirst;
}

void XmodemSaver::Step() {
  if (phase_ == Phase::Ended) return;
  if (!c_.Online()) return Finish(xmodem::End::LinkLost);
  uint8_t byte = 0;
  bool any = false;
  while (phase_ != Phase::Ended && c_.Rings.RxGet(byte)) {
    any = true;
    OnByte(byte);
  }
  const int64_t now = c_.Now();
  if (any) lastByte_ = now;
  if (phase_ != Phase::Ended) OnTime(now);
}

void XmodemSaver::OnByte(uint8_t byte) {
  if (phase_ == Phase::InBlock) {
    block_ += static_cast<char>(byte);
    if (block_.size() == 2) dataDeadline_ = c_.Now() + blockTimeoutMs_;
    if (block_.size() == kBlockTail) OnBlockComplete();
    return;
  }
  if (byte == kSoh) {
    phase_ = Phase::InBlock;
    block_.clear();
    lastByte_ = c_.Now();
    return;
  }
  if (byte == kEot) {
    c_.Send(kAck);
    c_.Show(kCounterWiped);
    EndProgram(program_);
    return Finish(xmodem::End::Completed);
  }
  if (cancels_.Completes(byte)) Finish(xmodem::End::PeerCancelled);
}

void XmodemSaver::OnBlockComplete() {
  const auto number = static_cast<uint8_t>(block_[0]);
  const auto complement = static_cast<uint8_t>(block_[1]);
  const std::string_view data = std::string_view(block_).substr(2, kDataSize);
  const auto checksum = static_cast<uint8_t>(block_.back());
  if (number + complement != 255 || Checksum(data) != checksum) return AskAgain();
  if (number == static_cast<uint8_t>(expected_ - 1)) {
    // Our ACK was lost and the board repeats the block we already have.
    c_.Send(kAck);
    return AwaitNextBlock();
  }
  if (number != expected_) return AskAgain();
  if (c_.CancelRequested) {
    c_.Send(kCancel);
    c_.Show(kCounterWiped);
    return Finish(xmodem::End::Cancelled);
  }
  c_.Send(kAck);
  program_ += data;
  c_.Show("  " + std::to_string(program_.size()) + "\r");
  ++expected_;
  badTries_ = 0;
  AwaitNextBlock();
}

// A bad or broken block: whatever is left of it goes, and the board is asked to send it again.
void XmodemSaver::AskAgain() {
  if (++badTries_ >= kMaxRetries) {
    c_.Send(kCancel);
    return Finish(xmodem::End::TooManyTries);
  }
  c_.Rings.RxFlush();
  c_.Send(kNak);
  AwaitNextBlock();
}

void XmodemSaver::AwaitNextBlock() {
  phase_ = Phase::AwaitBlock;
  deadline_ = c_.Now() + kAnswerTimeoutMs;
  cancels_.Forget();
}

void XmodemSaver::OnTime(int64_t now) {
  switch (phase_) {
    case Phase::AwaitFirst:
      // A board whose sender starts listening late misses the first NAK: ask again after each
      // second of silence, and give up after the last one has gone unanswered as long (or when
      // bytes keep coming but never a block).
      if (now - std::max(lastNak_, lastByte_) < kNakRepeatMs &&
          now - started_ < (kMaxRetries + 1) * kNakRepeatMs) {
        return;
      }
      if (naks_ == kMaxRetries || now - started_ >= (kMaxRetries + 1) * kNakRepeatMs) {
        return Finish(xmodem::End::TimedOut);
      }
      c_.Send(kNak);
      ++naks_;
      lastNak_ = now;
      return;
    case Phase::AwaitBlock:
      if (now > deadline_) Finish(xmodem::End::TimedOut);
      return;
    case Phase::InBlock:
      if (now - lastByte_ > kByteTimeoutMs || (block_.size() >= 2 && now > dataDeadline_)) {
        AskAgain();
      }
      return;
    case Phase::Ended:
      return;
  }
}

void XmodemSaver::Finish(xmodem::End end) {
  phase_ = Phase::Ended;
  end_ = end;
  if (Failed(end)) c_.Show(std::string(kTimeoutLine) + "\r\n");
}

}  // namespace vekta

#include "transfer/xmodem_load.h"

#include <utility>

#include "transfer/upload_text.h"

namespace vekta {

using namespace xmodem;

XmodemLoader::XmodemLoader(Context context, int blockTimeoutMs)
    : c_(std::move(context)), blockTimeoutMs_(blockTimeoutMs) {}

void XmodemLoader::Start() {
  c_.Rings.RxFlush();
  c_.Send(kCan);
  Enter(Phase::CancelAck, kAnswerTimeoutMs);
}

void XmodemLoader::Enter(Phase phase, int timeoutMs) {
  phase_ = phase;
  deadline_ = c_.Now() + timeoutMs;
  cancels_.Forget();
}

void XmodemLoader::ProgramChosen(std::optional<std::string> fileBytes) {
  if (phase_ != Phase::ChoosingFile) return;
  program_ = fileBytes.value_or("");
  NormalizeUploadText(program_, /*keepCtrlZ=*/false, /*fillTo128=*/true);
  if (program_.empty()) return Finish(xmodem::End::NoProgram);
  c_.Rings.RxFlush();
  c_.Send("XMODEM RECEIVE\r");
  Enter(Phase::AwaitNak, kAnswerTimeoutMs);
}

void XmodemLoader::Step() {
  if (!Exchanging()) return;
  if (!c_.Online()) return Finish(xmodem::End::LinkLost);
  uint8_t byte = 0;
  while (Exchanging() && c_.Rings.RxGet(byte)) OnByte(byte);
  if (Exchanging() && c_.Now() > deadline_) OnTimeout();
}

void XmodemLoader::OnByte(uint8_t byte) {
  switch (phase_) {
    case Phase::CancelAck:
      if (byte == kAck) phase_ = Phase::ChoosingFile;
      return;
    case Phase::AwaitNak:
      // The echo of the receive command passes on the way.
      if (byte == kNak) return SendBlock();
      break;
    case Phase::AwaitAck:
      if (byte == kAck) return OnAck();
      if (byte == kNak) {
        if (retries_ == kMaxRetries) {
          c_.Send(kCancel);  // the board would otherwise wait for a block that never comes
          return Finish(xmodem::End::TooManyTries);
        }
        ++retries_;
        return SendBlock();
      }
      break;
    case Phase::AwaitEotAck:
      if (byte == kAck) return Finish(xmodem::End::Completed);
      if (byte == kNak && retries_ < kMaxRetries) {
        ++retries_;
        return c_.Send(kEot);
      }
      break;
    case Phase::ChoosingFile:
    case Phase::Ended:
      return;
  }
  if (cancels_.Completes(byte)) Finish(xmodem::End::PeerCancelled);
}

// Sends the block at the current position: the next one after an ACK, the same one after a NAK.
void XmodemLoader::SendBlock() {
  const auto number = static_cast<uint8_t>(sent_ / kDataSize + 1);
  c_.Show("  " + std::to_string(program_.size() - sent_) + " \r");
  c_.Send(Block(number, std::string_view(program_).substr(sent_, kDataSize)));
  Enter(Phase::AwaitAck, blockTimeoutMs_);
}

void XmodemLoader::OnAck() {
  sent_ += kDataSize;
  retries_ = 0;
  if (sent_ < program_.size() && !c_.CancelRequested) return SendBlock();
  c_.Show("  wait...\r");
  if (c_.CancelRequested) {
    c_.Send(kCancel);
    return Finish(xmodem::End::Cancelled);
  }
  c_.Send(kEot);
  Enter(Phase::AwaitEotAck, blockTimeoutMs_);
}

void XmodemLoader::OnTimeout() {
  // Whatever the board makes of the end of the program, it has all of it.
  if (phase_ == Phase::AwaitEotAck) return Finish(xmodem::End::Completed);
  Finish(xmodem::End::TimedOut);
}

void XmodemLoader::Finish(xmodem::End end) {
  phase_ = Phase::Ended;
  end_ = end;
  if (Failed(end)) c_.Show(kTimeoutLine);
}

}  // namespace vekta

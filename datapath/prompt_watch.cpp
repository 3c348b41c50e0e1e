#include "datapath/prompt_watch.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vekta {
namespace {

constexpr uint8_t kLf = 10, kCr = 13;

}  // namespace

void PromptWatch::CountDown(int ms) {
  if (timeLeft_ == 0) return;
  timeLeft_ = std::max(timeLeft_ - ms, 0);
  if (timeLeft_ == 0) Forget();
}

TransferPrompt PromptWatch::See(uint8_t byte) {
  if (byte == kLf || byte == kCr || (byte >= 0x20 && byte <= 0x7E)) {
    Keep(static_cast<char>(std::toupper(byte)));
  }
  // Both prompts end in CR LF, and a prompt completed by an earlier LF was forgotten then, so
  // only the text's end needs looking at, and only after an LF.
  if (byte != kLf) return TransferPrompt::None;
  TransferPrompt found = TransferPrompt::None;
  if (Text().ends_with("XMODEM RECEIVE\r\n")) found = TransferPrompt::Load;
  if (Text().ends_with("XMODEM SEND\r\n")) found = TransferPrompt::Save;
  if (found != TransferPrompt::None) Forget();
  return found;
}

void PromptWatch::Keep(char c) {
  if (end_ == seen_.size()) {
    std::memmove(seen_.data(), seen_.data() + end_ - (kKept - 1), kKept - 1);
    start_ = 0;
    end_ = kKept - 1;
  }
  seen_[end_++] = c;
  if (end_ - start_ > kKept) ++start_;
}

}  // namespace vekta

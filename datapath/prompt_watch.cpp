#include "datapath/prompt_watch.h"

#include <algorithm>
#include <cctype>

namespace vekta {
namespace {

constexpr uint8_t kLf = 10, kCr = 13;
constexpr size_t kKeep = 30;  // a prompt is shorter, so 31 characters always hold one

}  // namespace

void PromptWatch::CountDown(int ms) {
  if (timeLeft_ == 0) return;
  timeLeft_ = std::max(timeLeft_ - ms, 0);
  if (timeLeft_ == 0) text_.clear();
}

TransferPrompt PromptWatch::See(uint8_t byte) {
  if (byte == kLf || byte == kCr || (byte >= 0x20 && byte <= 0x7E)) {
    if (text_.size() > kKeep) text_.erase(0, 1);
    text_.push_back(static_cast<char>(std::toupper(byte)));
  }
  TransferPrompt found = TransferPrompt::None;
  if (text_.find("XMODEM RECEIVE\r\n") != std::string::npos) found = TransferPrompt::Load;
  if (text_.find("XMODEM SEND\r\n") != std::string::npos) found = TransferPrompt::Save;
  if (found != TransferPrompt::None) text_.clear();
  return found;
}

}  // namespace vekta

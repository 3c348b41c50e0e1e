// For a while after the user asks the board for a transfer, the received text is watched for the
// board's answer: "XMODEM RECEIVE" starts a load, "XMODEM SEND" a save.
#pragma once

#include <cstdint>
#include <string>

namespace vekta {

enum class TransferPrompt { None, Load, Save };

class PromptWatch {
 public:
  void Arm(int ms) { timeLeft_ = ms; }
  bool Armed() const { return timeLeft_ != 0; }
  // The last characters seen, upper-cased.
  const std::string& Text() const { return text_; }

  // Time passes; a watch that runs out forgets what it saw.
  void CountDown(int ms);
  // One received byte; the prompt it completes, if any (the text is then forgotten).
  TransferPrompt See(uint8_t byte);

 private:
  int timeLeft_ = 0;
  std::string text_;
};

}  // namespace vekta

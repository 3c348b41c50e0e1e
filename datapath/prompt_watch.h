// For a while after the user asks the board for a transfer, the received text is watched for the
// board's answer: "XMODEM RECEIVE" starts a load, "XMODEM SEND" a save.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vekta {

enum class TransferPrompt { None, Load, Save };

class PromptWatch {
 public:
  // A prompt is shorter, so this many characters always hold one.
  static constexpr size_t kKept = 31;

  void Arm(int ms) { timeLeft_ = ms; }
  bool Armed() const { return timeLeft_ != 0; }
  // The last characters seen, upper-cased.
  std::string_view Text() const { return {seen_.data() + start_, end_ - start_}; }

  // Time passes; a watch that runs out forgets what it saw.
  void CountDown(int ms);
  // One received byte; the prompt it completes, if any (the text is then forgotten).
  TransferPrompt See(uint8_t byte);

 private:
  void Keep(char c);
  void Forget() { start_ = end_ = 0; }

  int timeLeft_ = 0;
  // Room for twice the text, so that it moves back to the start once every kKept characters
  // rather than with every one.
  std::array<char, 2 * kKept> seen_{};
  size_t start_ = 0;
  size_t end_ = 0;
};

}  // namespace vekta

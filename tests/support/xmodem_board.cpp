/*
 * Plays the board on a thread of its own: Run waits for the load or save key, lends the line to rx
 * or sx, and leaves the exit status and error text under the mutex for the test's thread to
 * collect. A program must be held before the save key comes, since sx reads it from the folder.
 */
#include "tests/support/xmodem_board.h"

#include <utility>

#include "tools/demo_board/board_prompt.h"
#include "tests/support/wait_for.h"

namespace vekta::testing {
namespace {

// Long enough for any transfer a test makes; the terminal under test gives up much sooner.
constexpr int kLrzszLimitMs = 60000;

}  // namespace

XmodemBoard::XmodemBoard(int master, Options options) : line_(master, &stop_), options_(options) {
  thread_ = std::thread([this] { Run(); });
}

XmodemBoard::~XmodemBoard() {
  // Raised before the join, because Run leaves its loop only when it sees the flag.
  stop_ = true;
  thread_.join();
}

void XmodemBoard::HoldProgram(const std::string& bytes) {
  WriteFileBytes(folder_.Path() / kHeldName, bytes);
}

std::optional<int> XmodemBoard::WaitForTransfer(int timeoutMs) {
  WaitFor(
      [this] {
        std::lock_guard lock(mutex_);
        return status_.has_value();
      },
      timeoutMs);
  std::lock_guard lock(mutex_);
  // Taking the status out leaves it empty, so the next call waits for the next transfer.
  return std::exchange(status_, std::nullopt);
}

std::string XmodemBoard::Errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

void XmodemBoard::Run() {
  while (!stop_) {
    const std::optional<size_t> key = line_.ReadUntilAny({kLoadKey, kSaveKey}, kLrzszLimitMs);
    if (key == 0) Receive();
    if (key == 1) Send();
  }
}

void XmodemBoard::Receive() {
  if (!AnswerLoadPrompt(line_)) return;
  RunLrzsz({"rx", "-q", "-b", "-y", kReceivedName});
}

void XmodemBoard::Send() {
  line_.Write(kSaveEcho);
  line_.Discard(options_.SenderDelayMs);
  RunLrzsz({"sx", "-q", "-b", kHeldName});
}

void XmodemBoard::RunLrzsz(const std::vector<std::string>& command) {
  LrzszProcess lrzsz(command, line_.Master(), folder_.Path());
  const std::optional<int> status = lrzsz.Wait(kLrzszLimitMs);
  std::lock_guard lock(mutex_);
  // -1 stands in when lrzsz gave no status within the limit, so a waiting test still wakes.
  status_ = status.value_or(-1);
  errors_ = lrzsz.Errors();
}

}  // namespace vekta::testing

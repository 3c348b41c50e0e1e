// A board at its prompt on the master side of a pseudo-terminal, whose XMODEM is Debian's lrzsz:
// F11's sequence makes it echo its receive command, acknowledge the terminal's CAN and, once the
// terminal has typed the receive command, receive with rx; F12's makes it echo its send command
// and send its program with sx. Both run checksum XMODEM with 128-byte blocks.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/lrzsz_process.h"
#include "tools/demo_board/board_line.h"

namespace vekta::testing {

class XmodemBoard {
 public:
  struct Options {
    // The sender starts this long after the board's echo; what the terminal sends meanwhile is
    // lost, as with a board that starts listening late.
    int SenderDelayMs = 0;
  };

  XmodemBoard(int master, Options options);
  explicit XmodemBoard(int master) : XmodemBoard(master, Options{}) {}
  ~XmodemBoard();
  XmodemBoard(const XmodemBoard&) = delete;
  XmodemBoard& operator=(const XmodemBoard&) = delete;

  // The program sx sends when F12 comes.
  void HoldProgram(const std::string& bytes);
  // Waits for the transfer lrzsz ran to end: its exit status, or nothing when none ended in time.
  std::optional<int> WaitForTransfer(int timeoutMs = 20000);
  // The file rx received.
  std::string Received() const { return FileBytes(folder_ / kReceivedName); }
  // What lrzsz printed on standard error, to explain a failure.
  std::string Errors() const;

 private:
  static constexpr const char* kReceivedName = "received.bas";
  static constexpr const char* kHeldName = "held.bas";

  void Run();
  void Receive();
  void Send();
  void RunLrzsz(const std::vector<std::string>& command);

  BoardLine line_;
  const Options options_;
  TempFolder folder_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::optional<int> status_;
  std::string errors_;
  std::thread thread_;
};

}  // namespace vekta::testing

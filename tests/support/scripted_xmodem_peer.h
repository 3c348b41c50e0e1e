// The board's half of a load or a save played block by block on the master side of a
// pseudo-terminal, with one fault planned at one block, for the cases lrzsz cannot be made to
// show: refusals, corrupt and repeated blocks, late and missing answers, cancellation.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/demo_board/board_line.h"

namespace vekta::testing {

enum class Fault {
  None,
  NakOnce,          // receiving: the block is refused the first time
  NakAlways,        // receiving: the block is refused every time
  AnswerLate,       // the answer to the block (sending: the block itself) comes LateMs late
  Silence,          // no answer to the block (sending: the block never comes); the script ends
  Cancel,           // CAN CAN instead of the answer (sending: instead of the block)
  CorruptChecksum,  // sending: the block goes out once with a wrong checksum
  Repeat,           // sending: the block goes out twice, as if the ACK to it was lost
};

struct FaultPlan {
  Fault What = Fault::None;
  int Block = 0;  // 1-based number of the block the fault hits
  int LateMs = 0;
  // The receiver's first NAK (sending: the sender's listening) comes this late; what the
  // terminal sends meanwhile is lost.
  int StartLateMs = 0;
};

// What the script saw of the terminal.
struct PeerRecord {
  bool PromptAnswered = false;  // the terminal went through the prompt to the transfer
  std::string Program;          // receiving: the data of the blocks it accepted
  std::vector<int> Blocks;      // receiving: the numbers of the blocks as they came
  std::string Answers;          // sending: the terminal's answer to each block and to EOT
  std::string Ending;           // receiving: the terminal's last bytes (EOT, CAN CAN)
  std::string Heard;            // every byte the terminal sent
};

class ScriptedXmodemPeer {
 public:
  enum class Role { Receiving, Sending };

  // Sending needs the program, a multiple of 128 bytes.
  ScriptedXmodemPeer(int master, Role role, FaultPlan plan, std::string program = {});
  ~ScriptedXmodemPeer();
  ScriptedXmodemPeer(const ScriptedXmodemPeer&) = delete;
  ScriptedXmodemPeer& operator=(const ScriptedXmodemPeer&) = delete;

  // Blocks taken (receiving) or answered (sending) so far.
  int Progress() const { return progress_; }
  // The script has played its part.
  bool Finished() const { return finished_; }
  // Waits for the script to end.
  PeerRecord Wait();
  // Ends the script where it is waiting now.
  PeerRecord Stop();

 private:
  void Receive();
  bool ReceiveBlock();
  void Send();
  bool SendBlock(int number);
  std::optional<uint8_t> Answer(int number);
  bool Planned(Fault fault, int number) const;

  BoardLine line_;
  const FaultPlan plan_;
  const std::string program_;
  std::atomic<bool> stop_{false};
  std::atomic<int> progress_{0};
  std::atomic<bool> finished_{false};
  bool faulted_ = false;  // a fault that happens once has happened
  PeerRecord record_;
  std::thread thread_;
};

}  // namespace vekta::testing

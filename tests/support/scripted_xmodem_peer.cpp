/*
 * Plays the board's side of an XMODEM transfer on a thread of its own, receiving or sending a
 * program and committing the one fault its plan names at the planned block. Both roles first go
 * through the prompt exchange, then handle block after block until the end, a cancel, a time-out
 * or the fault stops them. The thread fills the record as it goes, and callers get it only after
 * the thread has been joined.
 */
#include "tests/support/scripted_xmodem_peer.h"

#include <chrono>
#include <utility>

#include "tools/demo_board/board_prompt.h"
#include "transfer/xmodem_block.h"

namespace vekta::testing {
namespace {

using namespace xmodem;

// Far beyond the terminal's own time-outs: the script never gives up before the terminal does.
constexpr int kPeerWaitMs = 6000;
constexpr int kByteWaitMs = 1000;

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string Byte(uint8_t byte) {
  return std::string(1, static_cast<char>(byte));
}

}  // namespace

ScriptedXmodemPeer::ScriptedXmodemPeer(int master, Role role, FaultPlan plan, std::string program)
    : line_(master, &stop_), plan_(plan), program_(std::move(program)) {
  thread_ = std::thread([this, role] {
    role == Role::Receiving ? Receive() : Send();
    finished_ = true;
  });
}

ScriptedXmodemPeer::~ScriptedXmodemPeer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

PeerRecord ScriptedXmodemPeer::Wait() {
  // The thread writes record_ without a lock, so it must have ended before the record is completed
  // and copied.
  if (thread_.joinable()) thread_.join();
  record_.Heard = line_.Heard();
  return record_;
}

PeerRecord ScriptedXmodemPeer::Stop() {
  stop_ = true;
  return Wait();
}

bool ScriptedXmodemPeer::Planned(Fault fault, int number) const {
  return plan_.What == fault && plan_.Block == number;
}

void ScriptedXmodemPeer::Receive() {
  if (!line_.ReadUntil(kLoadKey, kPeerWaitMs) || !AnswerLoadPrompt(line_, kPeerWaitMs)) return;
  record_.PromptAnswered = true;
  line_.Discard(plan_.StartLateMs);
  // This first NAK is what asks the terminal to start sending, so StartLateMs delays the whole
  // transfer.
  line_.Write(Byte(kNak));
  while (ReceiveBlock()) {
  }
}

// Takes what comes next: a block, answered by the plan, or the end. False once it is over.
bool ScriptedXmodemPeer::ReceiveBlock() {
  const std::optional<uint8_t> first = line_.ReadByte(kPeerWaitMs);
  if (!first) return false;
  if (*first == kEot) {
    record_.Ending += static_cast<char>(kEot);
    line_.Write(Byte(kAck));
    return false;
  }
  if (*first == kCan) {
    record_.Ending += static_cast<char>(kCan);
    // Cancel bytes add up in Ending, and the script goes on reading until as many have come as
    // kCancel holds.
    return record_.Ending.size() < kCancel.size();
  }
  if (*first != kSoh) return true;
  std::string block = Byte(kSoh);
  while (block.size() < kBlockSize) {
    const std::optional<uint8_t> byte = line_.ReadByte(kByteWaitMs);
    if (!byte) return false;
    block += static_cast<char>(*byte);
  }
  // This is the byte from the wire, so block 257 arrives as 1 and matches a plan for block 1
  // again.
  const int number = static_cast<uint8_t>(block[1]);
  record_.Blocks.push_back(number);
  ++progress_;
  if (Planned(Fault::Silence, number)) return false;
  if (Planned(Fault::Cancel, number)) {
    line_.Write(kCancel);
    return false;
  }
  if (Planned(Fault::AnswerLate, number)) Sleep(plan_.LateMs);
  const std::string_view data = std::string_view(block).substr(3, kDataSize);
  // The exchange runs only at the planned block: it refuses the first copy and lets the repeat
  // through.
  const bool refused = Planned(Fault::NakAlways, number) ||
                       (Planned(Fault::NakOnce, number) && !std::exchange(faulted_, true));
  // The second byte is the complement of the number: 1 comes with 254, which add up to 255.
  const bool sound = static_cast<uint8_t>(block[1] + block[2]) == 255 &&
                     Checksum(data) == static_cast<uint8_t>(block.back());
  if (refused || !sound) return line_.Write(Byte(kNak));
  // Only the next block in order is kept. With two blocks held, 3 is expected, so a repeated 2 is
  // acknowledged but not stored twice. After 255 blocks the expected number wraps to 0, as on the
  // wire.
  if (number == static_cast<uint8_t>(record_.Program.size() / kDataSize + 1)) {
    record_.Program += data;
  }
  return line_.Write(Byte(kAck));
}

void ScriptedXmodemPeer::Send() {
  if (!line_.ReadUntil(kSaveKey, kPeerWaitMs)) return;
  line_.Write(kSaveEcho);
  line_.Discard(plan_.StartLateMs);
  if (!line_.ReadUntil(Byte(kNak), kPeerWaitMs)) return;
  record_.PromptAnswered = true;
  const int blocks = static_cast<int>(program_.size()) / kDataSize;
  for (int number = 1; number <= blocks; ++number) {
    if (!SendBlock(number)) return;
  }
  // EOT is repeated only while the terminal answers NAK; any other answer, or none, ends the
  // script.
  for (int tries = 0; tries <= kMaxRetries; ++tries) {
    line_.Write(Byte(kEot));
    if (Answer(0) != kNak) return;
  }
}

// Sends the block until the terminal takes it; false when the script ends here.
bool ScriptedXmodemPeer::SendBlock(int number) {
  if (Planned(Fault::Silence, number)) return false;
  if (Planned(Fault::Cancel, number)) {
    line_.Write(kCancel);
    return false;
  }
  if (Planned(Fault::AnswerLate, number)) Sleep(plan_.LateMs);
  // The number wraps at 256 but the offset does not: block 257 goes out as 1 with the data of the
  // 257th block.
  const std::string block = Block(
      static_cast<uint8_t>(number),
      std::string_view(program_).substr(static_cast<size_t>(number - 1) * kDataSize, kDataSize));
  for (int tries = 0; tries <= kMaxRetries; ++tries) {
    // Damage is done to a copy, so the retry after the NAK sends the block intact.
    std::string wire = block;
    if (Planned(Fault::CorruptChecksum, number) && !std::exchange(faulted_, true)) wire.back() ^= 1;
    line_.Write(wire);
    if (Planned(Fault::Repeat, number) && !std::exchange(faulted_, true)) {
      // The first copy's answer is taken here, leaving the answer to the second copy for the read
      // below.
      if (Answer(number) != kAck) return false;
      line_.Write(wire);
    }
    const std::optional<uint8_t> answer = Answer(number);
    if (answer == kAck) return true;
    if (answer != kNak) return false;
  }
  return false;
}

// Reads the terminal's answer to a block (0: to EOT) and records it.
std::optional<uint8_t> ScriptedXmodemPeer::Answer(int number) {
  const std::optional<uint8_t> answer = line_.ReadByte(kPeerWaitMs);
  if (!answer) return std::nullopt;
  record_.Answers += static_cast<char>(*answer);
  if (number > 0) ++progress_;
  return answer;
}

}  // namespace vekta::testing

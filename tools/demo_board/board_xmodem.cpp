#include "tools/demo_board/board_xmodem.h"

#include <chrono>
#include <thread>

#include "transfer/xmodem_block.h"

namespace vekta {
namespace {

using namespace xmodem;

// A receiver repeats its NAK this often until the first block comes; a sender waits this long
// for each answer.
constexpr int kReceiverNakMs = 3000;
constexpr int kByteWaitMs = 1000;
constexpr int kSenderWaitMs = 10000;

void Answer(BoardLine& line, uint8_t byte, const BoardFaults& faults) {
  if (faults.LateMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(faults.LateMs));
  line.Write(std::string(1, static_cast<char>(byte)));
}

// The 131 bytes after SOH; false when the line went quiet inside the block. (Filled in place:
// GCC's link-time pass mistakes the copy of a returned optional string for an overflow.)
bool ReadBlockAfterSoh(BoardLine& line, std::string& rest) {
  rest.clear();
  while (rest.size() < kBlockSize - 1) {
    const std::optional<uint8_t> byte = line.ReadByte(kByteWaitMs);
    if (!byte) return false;
    rest += static_cast<char>(*byte);
  }
  return true;
}

bool Sound(const std::string& rest) {
  const std::string_view data = std::string_view(rest).substr(2, kDataSize);
  return static_cast<uint8_t>(rest[0] + rest[1]) == 255 &&
         Checksum(data) == static_cast<uint8_t>(rest.back());
}

}  // namespace

std::optional<std::string> ReceiveByXmodem(BoardLine& line, const BoardFaults& faults) {
  std::string program;
  int blocks = 0;  // blocks seen, retries included, for the faults
  std::optional<uint8_t> first;
  for (int tries = 0; !first && tries <= kMaxRetries; ++tries) {
    line.Write(std::string(1, static_cast<char>(kNak)));
    first = line.ReadByte(kReceiverNakMs);
  }
  for (; first; first = line.ReadByte(kSenderWaitMs)) {
    if (*first == kEot) {
      Answer(line, kAck, faults);
      return program;
    }
    if (*first == kCan) return std::nullopt;
    if (*first != kSoh) continue;
    std::string rest;
    if (!ReadBlockAfterSoh(line, rest)) return std::nullopt;
    ++blocks;
    if (faults.SilentAfter > 0 && blocks > faults.SilentAfter) return std::nullopt;
    if (BoardFaults::Hits(faults.CorruptEvery, blocks)) rest.back() ^= 1;
    if (BoardFaults::Hits(faults.DropEvery, blocks) || !Sound(rest)) {
      Answer(line, kNak, faults);
      continue;
    }
    // A block sent again because its ACK was lost is acknowledged, not stored twice.
    const auto expected = static_cast<uint8_t>(program.size() / kDataSize + 1);
    if (static_cast<uint8_t>(rest[0]) == expected) program += rest.substr(2, kDataSize);
    Answer(line, kAck, faults);
  }
  return std::nullopt;
}

bool SendByXmodem(BoardLine& line, std::string_view text, const BoardFaults& faults) {
  if (!line.ReadUntil(std::string(1, static_cast<char>(kNak)), kSenderWaitMs)) return false;
  std::string filled(text);
  filled.resize((filled.size() + kDataSize - 1) / kDataSize * kDataSize, '\0');
  int sent = 0;  // blocks sent, retries included, for the faults
  for (size_t at = 0; at < filled.size(); at += kDataSize) {
    const auto number = static_cast<uint8_t>(at / kDataSize + 1);
    const std::string block = Block(number, std::string_view(filled).substr(at, kDataSize));
    std::optional<uint8_t> answer;
    for (int tries = 0; answer != kAck && tries <= kMaxRetries; ++tries) {
      if (faults.SilentAfter > 0 && sent >= faults.SilentAfter) return false;
      ++sent;
      std::string wire = block;
      if (BoardFaults::Hits(faults.CorruptEvery, sent)) wire.back() ^= 1;
      if (faults.LateMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(faults.LateMs));
      if (!BoardFaults::Hits(faults.DropEvery, sent)) line.Write(wire);
      answer = line.ReadByte(kAnswerTimeoutMs);
    }
    if (answer != kAck) return false;
  }
  for (int tries = 0; tries <= kMaxRetries; ++tries) {
    line.Write(std::string(1, static_cast<char>(kEot)));
    if (line.ReadByte(kAnswerTimeoutMs) == kAck) return true;
  }
  return false;
}

}  // namespace vekta

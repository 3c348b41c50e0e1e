/*
 * Builds blocks for the wire and sorts the ways a transfer ends, keeping no state between calls.
 */
#include "transfer/xmodem_block.h"

namespace vekta::xmodem {

uint8_t Checksum(std::string_view data) {
  uint8_t sum = 0;
  for (const char c : data) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
  return sum;
}

// Block 1 starts with 1, 1, 254; number and complement add up to 255, which the receiver can
// check. The length of data is not checked, so the caller must pass exactly 128 bytes.
std::string Block(uint8_t number, std::string_view data) {
  std::string block;
  block.reserve(kBlockSize);
  block += static_cast<char>(kSoh);
  block += static_cast<char>(number);
  block += static_cast<char>(255 - number);
  block += data;
  block += static_cast<char>(Checksum(data));
  return block;
}

int BlockTimeoutMs(int baud) {
  // A rate of 0 or less gives the bare 3000 ms instead of dividing by zero.
  return 3000 + (baud > 0 ? 3930 / baud : 0);
}

std::string_view EndReason(End end) {
  switch (end) {
    case End::Running:
    case End::Completed:
      return "";
    case End::Cancelled:
      return "cancelled";
    case End::NoProgram:
      return "no program to send";
    case End::TimedOut:
      return "the board stopped answering";
    case End::TooManyTries:
      return "too many bad blocks";
    case End::PeerCancelled:
      return "the board cancelled the transfer";
    case End::LinkLost:
      return "the link went offline";
  }
  return "";
}

bool Failed(End end) {
  return end == End::TimedOut || end == End::TooManyTries || end == End::PeerCancelled ||
         end == End::LinkLost;
}

}  // namespace vekta::xmodem

// The wire format of checksum XMODEM with 128-byte blocks, and what the load and the save share
// around it: where they read and write, how they end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "datapath/ring_io.h"

namespace vekta::xmodem {

inline constexpr uint8_t kSoh = 1;
inline constexpr uint8_t kEot = 4;
inline constexpr uint8_t kAck = 6;
inline constexpr uint8_t kNak = 21;
inline constexpr uint8_t kCan = 24;

inline constexpr int kDataSize = 128;
inline constexpr int kBlockSize = kDataSize + 4;
// A block (or the first NAK) is tried this many more times before the transfer gives up.
inline constexpr int kMaxRetries = 10;
inline constexpr int kAnswerTimeoutMs = 3000;

// Sum of the bytes modulo 256.
uint8_t Checksum(std::string_view data);
// SOH, number, complement, 128 data bytes, checksum: one block as it goes on the wire.
std::string Block(uint8_t number, std::string_view data);
// How long the other side may take over one block, from the open port's baud rate.
int BlockTimeoutMs(int baud);

// Two CANs end a transfer for every common peer; a board that needs one sees the first.
inline constexpr std::string_view kCancel = "\x18\x18";

// Sixteen spaces and a CR: the byte counter wiped from the terminal line.
inline constexpr std::string_view kCounterWiped = "                \r";
// The terminal line that ends a transfer whose peer stopped answering (or failed it).
inline constexpr std::string_view kTimeoutLine = "                \r** timeout error **";

enum class End {
  Running,
  Completed,
  Cancelled,     // ctrl-C, honoured between blocks
  NoProgram,     // the load's file dialog was cancelled, or the file held nothing to send
  TimedOut,      // the peer stopped answering at some step
  TooManyTries,  // one block failed kMaxRetries more times
  PeerCancelled,
  LinkLost,
};

// One line saying why a transfer ended, for scripts; empty for a completed one.
std::string_view EndReason(End end);
// The ends the terminal reports with the timeout line: the board, or the link, let it down.
bool Failed(End end);

// Two CANs in a row: the other side has cancelled. A single one may be line noise.
class CancelPair {
 public:
  bool Completes(uint8_t byte) {
    const bool two = byte == kCan && lastWasCan_;
    lastWasCan_ = byte == kCan;
    return two;
  }
  void Forget() { lastWasCan_ = false; }

 private:
  bool lastWasCan_ = false;
};

// Where a transfer reads and writes while it owns the link, and what it shows.
struct Context {
  RingIo& Rings;
  std::function<void(std::string_view)> Show;  // text for the terminal, through character output
  std::function<bool()> Online;
  Clock Now;
  const bool& CancelRequested;  // ctrl-C typed

  void Send(std::string_view bytes) const { Rings.TxPut(bytes); }
  void Send(uint8_t byte) const { Send(std::string_view(reinterpret_cast<const char*>(&byte), 1)); }
};

}  // namespace vekta::xmodem

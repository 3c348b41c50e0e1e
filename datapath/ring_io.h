// The user-interface side of both rings. Its one wait, TxPut's for room, keeps the window alive
// by pumping events, so handlers can re-enter it; nothing here allocates.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "base/clock.h"
#include "datapath/byte_ring.h"

namespace vekta {

class RingIo {
 public:
  static constexpr int kMaxPut = 255;
  static constexpr int kTxPutTimeoutMs = 200;

  RingIo(RxRingBuffer& rx, TxRingBuffer& tx, Clock clock, EventPump pump);

  int64_t ElapsedMs(int64_t since) const { return clock_() - since; }

  // Queues 0..255 bytes once fewer than n + 16 are still unsent, waiting up to 200 ms.
  // False when nothing was queued (timed out, or more than 255 bytes offered).
  bool TxPut(std::string_view bytes);
  // Told after every put that queued bytes, so that whoever sends them need not poll the ring.
  std::function<void()> TxQueued = [] {};

  // An answer the board asked for (ACK, position report, layer size) goes out only while the
  // board listens for one: online, and not in the middle of receiving a paste.
  void SetBoardListening(std::function<bool()> listening) {
    boardListening_ = std::move(listening);
  }
  void Reply(std::string_view bytes) {
    if (boardListening_()) TxPut(bytes);
  }

  // Takes the next received byte, if one is there. Nothing waits for one: the transfers are
  // stepped again when more arrives.
  bool RxGet(uint8_t& out) {
    out = 0;
    return rx_.Pop(out);
  }

  // Copies up to kMaxTake received bytes without taking them, for a reader that would otherwise
  // pay the ring's bookkeeping byte by byte; returns how many. They stay pending until RxTaken.
  static constexpr int kMaxTake = 256;
  int RxPeek(uint8_t* out) const { return rx_.Peek(out, kMaxTake); }
  void RxTaken(int n) { rx_.Consume(n); }
  // How many flushes there have been: a reader holding peeked bytes sees from it that a handler
  // it called flushed them meanwhile, and must not take them.
  uint32_t RxFlushes() const { return flushes_; }

  bool RxEmpty() const { return rx_.Empty(); }
  void RxFlush() {
    rx_.DiscardPending();
    ++flushes_;
  }
  void TxFlush() { tx_.DropUnconsumed(); }

  // Fill level of the receive ring in percent, 0..99 (a full ring reads 99).
  int RxUsage() const;

 private:
  RxRingBuffer& rx_;
  TxRingBuffer& tx_;
  Clock clock_;
  EventPump pump_;
  std::function<bool()> boardListening_ = [] { return false; };
  uint32_t flushes_ = 0;
};

}  // namespace vekta

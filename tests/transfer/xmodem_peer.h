// A scripted peer for the transfer tests: both rings between the transfer and the test, a fake
// clock, and what the transfer put on the terminal.
#pragma once

#include <memory>
#include <string>

#include "datapath/byte_ring.h"
#include "datapath/ring_io.h"
#include "tests/support/core_fakes.h"
#include "transfer/xmodem_block.h"

namespace vekta::testing {

struct XmodemPeer {
  std::unique_ptr<RxRingBuffer> rx = std::make_unique<RxRingBuffer>();
  std::unique_ptr<TxRingBuffer> tx = std::make_unique<TxRingBuffer>();
  FakeClock time;
  // A full ring makes a put wait; time passes meanwhile, so the wait ends.
  RingIo rings{*rx, *tx, time.AsClock(), [this] { time.Advance(1); }};
  std::string shown;
  bool online = true;
  bool cancel = false;

  xmodem::Context Context() {
    return {rings, [this](std::string_view text) { shown += text; }, [this] { return online; },
            time.AsClock(), cancel};
  }

  // The peer sends these bytes (they are in the receive ring at the next step).
  void Send(std::string_view bytes) {
    for (char c : bytes) rx->Push(static_cast<uint8_t>(c));
  }
  void Send(uint8_t byte) { rx->Push(byte); }

  // What the transfer has sent since the last look.
  std::string Received() {
    std::string out(static_cast<size_t>(tx->Pending()), '\0');
    tx->Consume(tx->Peek(reinterpret_cast<uint8_t*>(out.data()), static_cast<int32_t>(out.size())));
    return out;
  }
  std::string TakeShown() { return std::exchange(shown, ""); }
};

inline std::string Bytes(std::initializer_list<uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

inline const std::string kCanByte(1, xmodem::kCan);
inline const std::string kNakByte(1, xmodem::kNak);
inline const std::string kAckByte(1, xmodem::kAck);
inline const std::string kEotByte(1, xmodem::kEot);

}  // namespace vekta::testing

#include "datapath/ring_io.h"

#include <utility>

namespace vekta {

RingIo::RingIo(RxRingBuffer& rx, TxRingBuffer& tx, Clock clock, EventPump pump)
    : rx_(rx), tx_(tx), clock_(std::move(clock)), pump_(std::move(pump)) {}

bool RingIo::TxPut(std::string_view bytes) {
  const auto n = static_cast<int32_t>(bytes.size());
  if (n > kMaxPut) return false;
  const int64_t t0 = clock_();
  // Comparing the backlog with n + 16 (not the free space with n) keeps the ring from ever
  // holding much more than one put's worth of data.
  while (tx_.Pending() >= n + 16) {
    pump_();
    if (ElapsedMs(t0) > kTxPutTimeoutMs) return false;
  }
  tx_.PushAll(reinterpret_cast<const uint8_t*>(bytes.data()), n);
  TxQueued();
  return true;
}

int RingIo::RxUsage() const {
  const int usage =
      static_cast<int>(static_cast<int64_t>(rx_.Pending()) * 100 / RxRingBuffer::kSize);
  return usage >= 99 ? 99 : usage;
}

}  // namespace vekta

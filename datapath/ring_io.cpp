#include "datapath/ring_io.h"

#include <cstring>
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

int RingIo::RxTake(uint8_t* out) {
  const int back = backTo_ - backFrom_;
  if (back > 0) {
    std::memcpy(out, &back_[backFrom_], static_cast<size_t>(back));
    backFrom_ = backTo_ = 0;
    return back;
  }
  const int32_t n = rx_.Peek(out, kMaxTake);
  rx_.Consume(n);
  return n;
}

void RingIo::RxGiveBack(const uint8_t* bytes, int n) {
  std::memcpy(&back_[0], bytes, static_cast<size_t>(n));
  backFrom_ = 0;
  backTo_ = n;
}

int RingIo::RxUsage() const {
  const int64_t pending = rx_.Pending() + (backTo_ - backFrom_);
  const int usage = static_cast<int>(pending * 100 / RxRingBuffer::kSize);
  return usage >= 99 ? 99 : usage;
}

}  // namespace vekta

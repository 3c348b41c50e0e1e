// Lock-free single-producer/single-consumer byte ring between the serial worker and the window.
// Each index has one writer; data is written before the index covering it is published with
// release ordering, and the other side loads that index with acquire ordering.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace vekta {

template <int32_t Size>
class ByteRing {
  static_assert(Size > 1 && (Size & (Size - 1)) == 0, "ring size must be a power of two");

 public:
  static constexpr int32_t kSize = Size;

  // --- producer side ---

  // Stores one byte unless the ring is full (one slot always stays empty); false when dropped.
  bool Push(uint8_t byte) {
    const int32_t write = write_.load(std::memory_order_relaxed);
    const int32_t next = (write + 1) & kMask;
    if (next == read_.load(std::memory_order_acquire)) return false;
    bytes_[write] = byte;
    write_.store(next, std::memory_order_release);
    return true;
  }

  // Copies n bytes at the write index, wrapping, and publishes them with one store.
  // The caller has checked that they fit.
  void PushAll(const uint8_t* data, int32_t n) {
    const int32_t write = write_.load(std::memory_order_relaxed);
    const int32_t first = n < kSize - write ? n : kSize - write;
    std::memcpy(&bytes_[write], data, static_cast<size_t>(first));
    std::memcpy(&bytes_[0], data + first, static_cast<size_t>(n - first));
    write_.store((write + n) & kMask, std::memory_order_release);
  }

  // How many bytes Push would still take; only grows under the producer's feet.
  int32_t Room() const { return kSize - 1 - Pending(); }

  // Discards everything not yet consumed: write index := read index.
  void DropUnconsumed() {
    write_.store(read_.load(std::memory_order_acquire), std::memory_order_release);
  }

  // --- consumer side ---

  bool Pop(uint8_t& out) {
    const int32_t read = read_.load(std::memory_order_relaxed);
    if (read == write_.load(std::memory_order_acquire)) return false;
    out = bytes_[read];
    read_.store((read + 1) & kMask, std::memory_order_release);
    return true;
  }

  // Copies up to max pending bytes without consuming them; returns how many.
  int32_t Peek(uint8_t* out, int32_t max) const {
    const int32_t read = read_.load(std::memory_order_relaxed);
    int32_t n = PendingFrom(read, write_.load(std::memory_order_acquire));
    if (n > max) n = max;
    const int32_t first = n < kSize - read ? n : kSize - read;
    std::memcpy(out, &bytes_[read], static_cast<size_t>(first));
    std::memcpy(out + first, &bytes_[0], static_cast<size_t>(n - first));
    return n;
  }

  // Consumes n bytes that Peek has shown.
  void Consume(int32_t n) {
    read_.store((read_.load(std::memory_order_relaxed) + n) & kMask, std::memory_order_release);
  }

  // Discards everything pending: read index := write index.
  void DiscardPending() {
    read_.store(write_.load(std::memory_order_acquire), std::memory_order_release);
  }

  // --- either side ---

  int32_t Pending() const {
    return PendingFrom(read_.load(std::memory_order_acquire),
                       write_.load(std::memory_order_acquire));
  }
  bool Empty() const { return Pending() == 0; }

 private:
  static constexpr int32_t kMask = kSize - 1;
  static int32_t PendingFrom(int32_t read, int32_t write) {
    const int32_t d = write - read;
    return d < 0 ? d + kSize : d;
  }

  std::array<uint8_t, kSize> bytes_{};
  alignas(64) std::atomic<int32_t> write_{0};
  alignas(64) std::atomic<int32_t> read_{0};
};

using RxRingBuffer = ByteRing<0x40000>;  // 256 KiB: a board's burst survives a busy window
using TxRingBuffer = ByteRing<0x4000>;   // 16 KiB

}  // namespace vekta

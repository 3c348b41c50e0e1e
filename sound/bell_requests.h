// Rings of the bell asked for and not yet played, and the loudness they play at: raised on the
// user-interface thread (a BEL byte, the volume keys), lowered by the thread that plays them.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace vekta {

class BellRequests {
 public:
  static constexpr int kMaxPending = 16;  // a burst of BEL bytes rings a bounded number of times
  static constexpr int kDefaultVolume = 50;
  static constexpr int kVolumeStep = 5;

  void Request() {
    int pending = pending_.load();
    while (pending < kMaxPending && !pending_.compare_exchange_weak(pending, pending + 1)) {
    }
    Wake();
  }
  // Takes one request for playing; false when none is waiting.
  bool Take() {
    int pending = pending_.load();
    while (pending > 0 && !pending_.compare_exchange_weak(pending, pending - 1)) {
    }
    return pending > 0;
  }
  int Pending() const { return pending_.load(); }
  // Whatever was waiting, exactly one more ring (the test tone after a volume change).
  void RingOnce() {
    pending_.store(1);
    Wake();
  }

  // The player's idle wait: returns once a request is pending or Wake() was called, so an idle
  // bell costs no wake-ups at all.
  void WaitForRequest() {
    const uint32_t seen = wakeups_.load();
    if (Pending() == 0) wakeups_.wait(seen);
  }
  void Wake() {
    wakeups_.fetch_add(1);
    wakeups_.notify_all();
  }
  // Cuts what waits down to at most `most`; requests raised meanwhile are kept up to that.
  void CapPending(int most) {
    int pending = pending_.load();
    while (pending > most && !pending_.compare_exchange_weak(pending, most)) {
    }
  }

  // Percent, 0..100.
  int Volume() const { return volume_.load(std::memory_order_relaxed); }
  void SetVolume(int percent) {
    volume_.store(std::clamp(percent, 0, 100), std::memory_order_relaxed);
  }
  // One step of the volume keys, within 0..100, then the test tone.
  void StepVolume(int steps) {
    SetVolume(Volume() + steps * kVolumeStep);
    RingOnce();
  }

 private:
  std::atomic<int> pending_{0};
  std::atomic<int> volume_{kDefaultVolume};
  std::atomic<uint32_t> wakeups_{0};
};

}  // namespace vekta

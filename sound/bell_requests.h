// Rings of the bell asked for and not yet played: raised on the user-interface thread by a BEL
// byte, lowered by the thread that plays them.
#pragma once

#include <atomic>

namespace vekta {

class BellRequests {
 public:
  static constexpr int kMaxPending = 16;  // a burst of BEL bytes rings a bounded number of times

  void Request() {
    int pending = pending_.load();
    while (pending < kMaxPending && !pending_.compare_exchange_weak(pending, pending + 1)) {
    }
  }
  // Takes one request for playing; false when none is waiting.
  bool Take() {
    int pending = pending_.load();
    while (pending > 0 && !pending_.compare_exchange_weak(pending, pending - 1)) {
    }
    return pending > 0;
  }
  int Pending() const { return pending_.load(); }

 private:
  std::atomic<int> pending_{0};
};

}  // namespace vekta

// A flag the serial worker raises when received bytes are in the ring, for a loop without a
// window to wait on: it wakes the moment they arrive instead of at its next poll.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vekta {

class ArrivalSignal {
 public:
  // From any thread.
  void Raise() {
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      raised_ = true;
    }
    raisedChanged_.notify_one();
  }

  // Waits up to ms for the flag; true, and lowered again, when it was raised.
  bool WaitFor(int ms) {
    std::unique_lock<std::mutex> hold(mutex_);
    raisedChanged_.wait_for(hold, std::chrono::milliseconds(ms), [this] { return raised_; });
    const bool raised = raised_;
    raised_ = false;
    return raised;
  }

 private:
  std::mutex mutex_;
  std::condition_variable raisedChanged_;
  bool raised_ = false;
};

}  // namespace vekta

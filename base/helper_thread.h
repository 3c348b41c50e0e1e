// A second thread for work that comes in pieces: the caller shares the work and takes pieces of
// it itself, and the helper takes pieces too once it is awake. The helper may wake late, when the
// system has other things to run; if the caller has taken every piece by then, the work is
// withdrawn from the helper and the caller goes on without waiting for it.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vekta {

class HelperThread {
 public:
  HelperThread() = default;
  ~HelperThread();
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;

  // Starts the helper, if it has not started: a thread's start takes longer than its wake-up.
  void Start();
  // Runs `work` here and, if it wakes in time, on the helper; returns when both runs are done.
  // `work` takes pieces until none are left, and is safe to run on both threads at once.
  void Share(const std::function<void()>& work);

 private:
  void Serve();

  std::mutex mutex_;
  std::condition_variable handed_, finished_;
  const std::function<void()>* job_ = nullptr;  // set while work is shared
  bool taken_ = false;                          // the helper has begun on it
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace vekta

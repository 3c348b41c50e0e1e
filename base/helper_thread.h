// A second thread for work that splits in two: the caller hands it one half and does the other
// half itself. It is started on first use and then waits, costing nothing, until the next.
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

  // Runs `theirs` on the helper while the caller runs `ours`; returns when both are done.
  void RunBeside(const std::function<void()>& theirs, const std::function<void()>& ours);

 private:
  void Serve();

  std::mutex mutex_;
  std::condition_variable handed_, finished_;
  const std::function<void()>* job_ = nullptr;  // set while the helper has work
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace vekta

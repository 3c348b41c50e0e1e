/*
 * Passes one job at a time to a single thread through job_ and taken_, which mutex_ guards. Share
 * posts the job, runs it itself, then withdraws it if untaken or waits for Serve to clear job_.
 */
#include "base/helper_thread.h"

#include "base/thread_name.h"

namespace vekta {

HelperThread::~HelperThread() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  handed_.notify_one();
  thread_.join();
}

void HelperThread::Start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Serve(); });
}

void HelperThread::Share(const std::function<void()>& work) {
  Start();
  {
    const std::lock_guard lock(mutex_);
    job_ = &work;
    taken_ = false;
  }
  handed_.notify_one();
  work();
  std::unique_lock lock(mutex_);
  if (!taken_) {
    job_ = nullptr;  // withdrawn: the helper is still asleep
    return;
  }
  // The helper is still using the caller's function through the pointer, so returning sooner could
  // leave it dangling.
  finished_.wait(lock, [this] { return job_ == nullptr; });
}

void HelperThread::Serve() {
  NameThisThread("helper");
  std::unique_lock lock(mutex_);
  for (;;) {
    handed_.wait(lock, [this] { return (job_ != nullptr && !taken_) || quit_; });
    if (quit_) return;
    taken_ = true;
    const std::function<void()>* job = job_;
    lock.unlock();
    (*job)();
    lock.lock();
    job_ = nullptr;
    finished_.notify_one();
  }
}

}  // namespace vekta

#include "base/helper_thread.h"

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

void HelperThread::RunBeside(const std::function<void()>& theirs,
                             const std::function<void()>& ours) {
  if (!thread_.joinable()) thread_ = std::thread([this] { Serve(); });
  {
    const std::lock_guard lock(mutex_);
    job_ = &theirs;
  }
  handed_.notify_one();
  ours();
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return job_ == nullptr; });
}

void HelperThread::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    handed_.wait(lock, [this] { return job_ != nullptr || quit_; });
    if (quit_) return;
    const std::function<void()>* job = job_;
    lock.unlock();
    (*job)();
    lock.lock();
    job_ = nullptr;
    finished_.notify_one();
  }
}

}  // namespace vekta

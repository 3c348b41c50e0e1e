#include "sound/bell_worker.h"

#include <utility>

#include "base/thread_name.h"

namespace vekta {

BellWorker::BellWorker(BellRequests& bells, const std::atomic<bool>& quitting, TonePlayer& player,
                       Clock clock, std::function<void(int ms)> sleep)
    : bells_(bells),
      quitting_(quitting),
      player_(player),
      clock_(std::move(clock)),
      sleep_(std::move(sleep)) {}

// The tone's block buffer lives on this thread's stack; a fixed size keeps it the same on every
// system rather than whatever the default is.
bool BellWorker::Start() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStackBytes);
  stop_ = false;
  running_ = pthread_create(&thread_, &attributes, &BellWorker::Run, this) == 0;
  pthread_attr_destroy(&attributes);
  return running_;
}

void BellWorker::Stop() {
  if (!running_) return;
  stop_ = true;
  bells_.Wake();
  pthread_join(thread_, nullptr);
  running_ = false;
}

void* BellWorker::Run(void* self) {
  NameThisThread("bell worker");
  auto* worker = static_cast<BellWorker*>(self);
  while (!worker->quitting_ && !worker->stop_) {
    if (worker->bells_.Pending() == 0) {
      worker->bells_.WaitForRequest();
    } else {
      worker->Pass();
    }
  }
  return nullptr;
}

// The request is taken only after the tone and its spacing, so that whoever waits for the
// pending count to fall also waits out a tone being played.
void BellWorker::Pass() {
  const int64_t t0 = clock_();
  bells_.CapPending(kMaxInARow);
  if (bells_.Pending() == 0) {
    sleep_(kPollMs);
    return;
  }
  const int volume = bells_.Volume();
  if (volume == 0) {
    sleep_(kPollMs);
  } else {
    player_.Play({kPitch, kToneMs, volume, true});
    while (clock_() - t0 < kSpacingMs) sleep_(kPollMs);
  }
  bells_.Take();
}

}  // namespace vekta

// BellWorker: the thread that plays the bells asked for, one tone per request, at most four in a
// row and their starts at least 250 ms apart, until the program quits or it is stopped.
#pragma once

#include <pthread.h>

#include <atomic>
#include <functional>

#include "base/clock.h"
#include "sound/bell_requests.h"
#include "sound/tone_player.h"

namespace vekta {

class BellWorker {
 public:
  static constexpr int kPollMs = 10;
  static constexpr int kSpacingMs = 250;
  static constexpr int kMaxInARow = 4;
  static constexpr int kPitch = 440;
  static constexpr int kToneMs = 100;
  static constexpr size_t kStackBytes = 4 << 20;

  BellWorker(BellRequests& bells, const std::atomic<bool>& quitting, TonePlayer& player,
             Clock clock, std::function<void(int ms)> sleep);
  ~BellWorker() { Stop(); }
  BellWorker(const BellWorker&) = delete;
  BellWorker& operator=(const BellWorker&) = delete;

  // Starts the thread; false when it could not be created (the bell is then silent and its
  // requests stay pending).
  bool Start();
  // Ends the loop at its next pass and waits for it; harmless when not running.
  void Stop();

  // One pass of the loop: plays one pending bell, or waits one poll.
  void Pass();

 private:
  static void* Run(void* self);

  BellRequests& bells_;
  const std::atomic<bool>& quitting_;
  TonePlayer& player_;
  Clock clock_;
  std::function<void(int ms)> sleep_;
  std::atomic<bool> stop_{false};
  pthread_t thread_{};
  bool running_ = false;
};

}  // namespace vekta

// SerialWorker: the one thread that reads and writes the serial device. It moves what the device
// received into RxRing and offers TxRing's bytes to the device whenever the device is ready or
// Wake() is called, and at least about every 20 ms while bytes move (every second when none
// do: the stall checks know it sleeps); it touches the port only while the link is online, and
// neither port nor rings while paused.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

#include "base/clock.h"
#include "datapath/byte_ring.h"
#include "datapath/traces.h"
#include "serial/device_calls.h"
#include "serial/serial_link.h"
#include "serial/wake_event.h"

namespace vekta {

// Puts the calling thread to sleep for some milliseconds.
void SleepMs(int ms);

class SerialWorker {
 public:
  static constexpr int kChunk = 250;  // bytes per read and per write
  static constexpr int kCycleMs = 20;
  static constexpr int kPhaseMs = 10;       // each phase ends this long after it began
  static constexpr int kMinWaitMs = 10;     // an idle wait after a long pass
  static constexpr int kIdleWaitMs = 1000;  // the wait after a pass that moved nothing

  SerialWorker(SerialLink& link, RxRingBuffer& rx, TxRingBuffer& tx, DiagnosticTrace& trace,
               DeviceCalls& device, Clock clock);
  // Sets AppQuitting, wakes the loop and waits for it to end.
  ~SerialWorker();

  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Starts the loop; it runs until AppQuitting is set. Called once.
  void Start();

  // One pass of the loop: an idle pass while paused, a full cycle otherwise; each ends waiting.
  void Pass();

  // Ends the loop's wait at once (or the next one, when none is under way). Cheap, any thread.
  void Wake() { wake_.Raise(); }
  bool Started() const { return thread_.joinable(); }

  // Told on the worker thread after a read stored bytes in RxRing, once per read. Set before
  // Start().
  std::function<void()> Received = [] {};

 private:
  void Run();
  bool Online() const;
  int64_t ReceivePhase(int64_t t0);
  int64_t SendPhase(int64_t now, int64_t deadline);
  void Store(const uint8_t* bytes, int count);
  // Waits for the device, a wake or the time-out, then forgets the wakes that ended it.
  void Wait(int fd, int timeoutMs);
  // Ends the link after a failed call: error code, then the descriptor closed.
  void GoOffline(int fd, int code, int systemError);

  SerialLink& link_;
  RxRingBuffer& rx_;
  TxRingBuffer& tx_;
  DiagnosticTrace& trace_;
  DeviceCalls& device_;
  Clock clock_;
  WakeEvent wake_;
  bool movedBytes_ = false;  // in this pass, or held back by a full ring
  std::thread thread_;
};

}  // namespace vekta

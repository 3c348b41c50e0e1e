// SerialWorker: the one thread that reads and writes the serial device. In cycles of about
// 20 ms it moves what the device received into RxRing and offers TxRing's bytes to the device,
// touching the port only while the link is online and neither while paused.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

#include "base/clock.h"
#include "datapath/byte_ring.h"
#include "datapath/traces.h"
#include "serial/device_calls.h"
#include "serial/serial_link.h"

namespace vekta {

// Puts the calling thread to sleep for some milliseconds.
using Sleeper = std::function<void(int ms)>;
void SleepMs(int ms);

class SerialWorker {
 public:
  static constexpr int kChunk = 250;  // bytes per read and per write
  static constexpr int kCycleMs = 20;
  static constexpr int kPhaseMs = 10;  // each phase ends this long after it began
  static constexpr int kMinSleepMs = 10;

  SerialWorker(SerialLink& link, RxRingBuffer& rx, TxRingBuffer& tx, DiagnosticTrace& trace,
               DeviceCalls& device, Clock clock, Sleeper sleep = SleepMs);
  // Sets AppQuitting and waits for the loop to end (within one cycle).
  ~SerialWorker();

  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Starts the loop; it runs until AppQuitting is set. Called once.
  void Start();

  // One pass of the loop: an idle pass while paused, a full cycle otherwise.
  void Pass();

 private:
  void Run();
  bool Online() const;
  int64_t ReceivePhase(int64_t t0);
  int64_t SendPhase(int64_t now, int64_t deadline);
  void Store(const uint8_t* bytes, int count);
  // Ends the link after a failed call: error code, then the descriptor closed.
  void GoOffline(int fd, int code, int systemError);

  SerialLink& link_;
  RxRingBuffer& rx_;
  TxRingBuffer& tx_;
  DiagnosticTrace& trace_;
  DeviceCalls& device_;
  Clock clock_;
  Sleeper sleep_;
  std::thread thread_;
};

}  // namespace vekta

// The serial link's parts wired as the terminal wires them, on the real clock, over any device:
// for tests and benchmarks that run the worker thread against a pseudo-terminal.
#pragma once

#include <sstream>

#include "base/clock.h"
#include "datapath/byte_ring.h"
#include "datapath/ring_io.h"
#include "datapath/traces.h"
#include "serial/device_calls.h"
#include "serial/serial_link.h"
#include "serial/serial_port.h"
#include "serial/serial_worker.h"

namespace vekta::testing {

// Holds both rings inline, so it lives on the heap.
struct LinkRig {
  explicit LinkRig(DeviceCalls& device)
      : Link(SteadyClockMs()),
        Trace(TraceOut),
        Rings(Rx, Tx, SteadyClockMs, [] { SleepMs(1); }),
        Port(Link, device, SteadyClockMs),
        Worker(Link, Rx, Tx, Trace, device, SteadyClockMs) {
    Rings.TxQueued = [this] { Worker.Wake(); };
    Port.WakeWorker = [this] { Worker.Wake(); };
  }

  bool Online() const { return Link.Online(); }

  std::ostringstream TraceOut;
  SerialLink Link;
  DiagnosticTrace Trace;
  RxRingBuffer Rx;
  TxRingBuffer Tx;
  RingIo Rings;  // its waits sleep where the window would pump events
  SerialPort Port;
  SerialWorker Worker;  // not started
};

}  // namespace vekta::testing

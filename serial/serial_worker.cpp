#include "serial/serial_worker.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <utility>

#include "base/atomic_counter.h"
#include "base/thread_name.h"

namespace vekta {
namespace {

constexpr uint8_t kLf = 10;

// A non-blocking device that has nothing to give or no room right now has not failed.
bool NotReady(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

}  // namespace

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

SerialWorker::SerialWorker(SerialLink& link, RxRingBuffer& rx, TxRingBuffer& tx,
                           DiagnosticTrace& trace, DeviceCalls& device, Clock clock)
    : link_(link), rx_(rx), tx_(tx), trace_(trace), device_(device), clock_(std::move(clock)) {}

SerialWorker::~SerialWorker() {
  if (!thread_.joinable()) return;
  link_.AppQuitting = true;
  Wake();
  thread_.join();
}

void SerialWorker::Start() {
  thread_ = std::thread([this] { Run(); });
}

void SerialWorker::Run() {
  NameThisThread("serial worker");
  while (!link_.AppQuitting) Pass();
}

// Online with a descriptor: a window that merely marks the link online (as tests of the window
// do) has no device for the worker to use.
bool SerialWorker::Online() const {
  return link_.Online() && link_.PortFd.load() != SerialLink::kNoDescriptor;
}

void SerialWorker::Pass() {
  if (link_.WorkerPaused) {
    Wait(SerialLink::kNoDescriptor, kCycleMs);
    DecrementAboveZero(link_.CycleCountdown);
    return;
  }
  const int64_t t0 = clock_();
  // The beat first: until it lands, the end of the wait just over still counts, so the worker
  // never looks stuck in between.
  link_.SerialHeartbeat = t0;
  link_.WorkerSleepsUntil = 0;
  movedBytes_ = false;
  const int64_t now = ReceivePhase(t0);
  const int64_t end = SendPhase(now, now + kPhaseMs);
  const bool online = Online();
  const int timeoutMs = online && (movedBytes_ || !tx_.Empty())
                            ? static_cast<int>(std::max<int64_t>(kCycleMs - (end - t0), kMinWaitMs))
                            : kIdleWaitMs;
  // The stall checks know when this wait ends, so an idle worker need not wake to beat.
  link_.WorkerSleepsUntil = end + timeoutMs;
  Wait(online ? link_.PortFd.load() : SerialLink::kNoDescriptor, timeoutMs);
  DecrementAboveZero(link_.CycleCountdown);
}

// The countdown falls only after this wait has returned, so a party that counts the worker out
// knows it no longer waits on the old descriptor either. Room to write is asked for only while
// bytes are left over, and bytes to read only while RxRing has room for them: a ready device
// would otherwise end every wait at once.
void SerialWorker::Wait(int fd, int timeoutMs) {
  const bool device = fd != SerialLink::kNoDescriptor;
  device_.WaitReady(fd, wake_.Fd(), device && rx_.Room() > 0, device && !tx_.Empty(), timeoutMs);
  wake_.Clear();
}

// Reads until the device has nothing more, RxRing is full or the phase's time is up; returns
// the clock. What the ring has no room for stays in the device's queue, where the driver holds
// the board back, rather than being read and lost.
int64_t SerialWorker::ReceivePhase(int64_t t0) {
  const int64_t deadline = t0 + kPhaseMs;
  int64_t now = t0;
  uint8_t chunk[kChunk];
  ssize_t n = 0;
  while (Online()) {
    const auto room = static_cast<size_t>(std::min<int32_t>(kChunk, rx_.Room()));
    if (room == 0) {
      movedBytes_ = true;  // comes back for the rest once the window has made room
      break;
    }
    link_.ReadPhase = true;
    const int fd = link_.PortFd;
    n = link_.Busy(kBusyRead, [&] { return device_.Read(fd, chunk, room); });
    const int error = errno;
    if (n > 0) {
      link_.LastRxTime = clock_();
      if (trace_.Mode() == kDiagnosticsRxData) {
        trace_.RxData({reinterpret_cast<const char*>(chunk), static_cast<size_t>(n)});
      }
      Store(chunk, static_cast<int>(n));
      movedBytes_ = true;
      Received();
    } else if (n < 0 && !NotReady(error)) {
      GoOffline(fd, kErrorRead, error);
    } else if (n == 0 && device_.HungUp(fd)) {
      GoOffline(fd, kErrorRead, EIO);
    }
    now = clock_();
    link_.ReadPhase = false;
    if (n <= 0 || now > deadline) break;
  }
  return now;
}

// One index publication per byte, so the window sees data as it arrives. The read asked for no
// more than the ring's room, so every byte fits.
void SerialWorker::Store(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    if (bytes[i] == kLf) {
      DecrementAboveZero(link_.PasteLinesPending);
      link_.LineFeedsReceived.fetch_add(1, std::memory_order_relaxed);
    }
    rx_.Push(bytes[i]);
  }
}

// Offers what TxRing holds, 250 bytes at a time; what the device does not take stays pending.
int64_t SerialWorker::SendPhase(int64_t now, int64_t deadline) {
  uint8_t chunk[kChunk];
  while (Online() && !tx_.Empty() && now < deadline) {
    link_.WritePhase = true;
    const int32_t count = tx_.Peek(chunk, kChunk);
    const int fd = link_.PortFd;
    const ssize_t n = link_.Busy(kBusyWrite, [&] { return device_.Write(fd, chunk, count); });
    const int error = errno;
    if (n > 0) {
      link_.LastTxTime = clock_();
      tx_.Consume(static_cast<int32_t>(n));
      movedBytes_ = true;
    } else if (n < 0 && !NotReady(error)) {
      GoOffline(fd, kErrorWrite, error);
    }
    now = clock_();
    link_.WritePhase = false;
    // A device that takes nothing now gets the bytes again once it has room, not in a busy loop.
    if (n <= 0) break;
  }
  return now;
}

void SerialWorker::GoOffline(int fd, int code, int systemError) {
  // When the window has closed the port while this call stalled, the failure is its own doing
  // and the descriptor (whose number may already be reused) is not ours to close.
  int used = fd;
  if (fd == SerialLink::kNoDescriptor ||
      !link_.PortFd.compare_exchange_strong(used, SerialLink::kNoDescriptor)) {
    return;
  }
  link_.RecordWorkerFailure(code, systemError);
  link_.Busy(kBusyClose, [&] { return device_.Close(fd); });
}

}  // namespace vekta

// What the serial worker and the window share about the link. Single words are atomics; the
// texts (the open port, the remembered port and the error record) sit behind one mutex.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "serial/port_settings.h"

namespace vekta {

enum LinkStates : int { kOffline = 0, kOnline = 2 };

// The port operation in progress, shown by the busy message.
enum BusyFunctions : int {
  kBusyNone = 0,
  kBusyClose = 1,
  kBusyOpen = 2,
  kBusyIoControl = 3,
  kBusyFlush = 4,
  kBusySetAttributes = 5,
  kBusyRead = 6,
  kBusyWrite = 7,
};

enum LinkErrorCodes : int {
  kErrorNone = 0,
  kErrorStalled = 11,
  kErrorLogAppend = 12,
  kErrorLogCreate = 13,
  kErrorControlString = 16,
  kErrorOpen = 21,
  kErrorFlush = 22,
  kErrorConfigure = 23,
  kErrorRead = 24,
  kErrorWrite = 25,
};

// A failure waiting for the error timer; code 0 means nothing to report.
struct LinkErrorRecord {
  int Code = kErrorNone;
  std::string Port;
  std::array<int32_t, 4> Data{};

  bool operator==(const LinkErrorRecord&) const = default;
};

class SerialLink {
 public:
  static constexpr int kNoDescriptor = -1;

  // now: the time every "last ..." stamp starts from.
  explicit SerialLink(int64_t now) : SerialHeartbeat(now), LastRxTime(now), LastTxTime(now) {}

  // Stored with release once the descriptor is published, loaded with acquire.
  std::atomic<int> LinkState{kOffline};
  bool Online() const { return LinkState.load(std::memory_order_acquire) == kOnline; }
  // Stamped by the worker as each pass begins.
  std::atomic<int64_t> SerialHeartbeat;
  // When the worker's last wait ends at the latest; cleared once its next pass has beaten. A
  // worker asleep in a wait is not stuck, however long ago its last pass began. Paused passes
  // neither beat nor clear it, so a pause that a wake began early in a long wait does not look
  // stuck at once; one that lasts is reported 300 ms past that wait's end.
  std::atomic<int64_t> WorkerSleepsUntil{0};
  // A worker that began no pass for this long, and was not asleep, is stuck in a device call (or
  // paused, which it never is for long).
  static constexpr int64_t kStallMs = 300;
  bool WorkerStalled(int64_t now) const {
    return now - std::max(SerialHeartbeat.load(), WorkerSleepsUntil.load()) > kStallMs;
  }
  std::atomic<int64_t> LastRxTime;
  std::atomic<int64_t> LastTxTime;
  std::atomic<bool> AppQuitting{false};
  // Lines of a paste whose echo has not come back yet: raised by the paste engine, lowered by
  // the worker at every received LF.
  std::atomic<int> PasteLinesPending{0};
  // Every LF the worker has stored. Unlike the pending count, which a paste forgets after a
  // silence, it tells whether every line's echo has come back, however late.
  std::atomic<uint64_t> LineFeedsReceived{0};

  std::atomic<int> BusyFunction{kBusyNone};
  std::atomic<bool> ReadPhase{false};
  std::atomic<bool> WritePhase{false};
  // While set, the worker touches neither the port nor the rings.
  std::atomic<bool> WorkerPaused{false};
  // Set to 3 by a party waiting for the worker to keep away; lowered once per worker pass.
  std::atomic<uint8_t> CycleCountdown{0};
  // Valid while the link is online; published before LinkState becomes online.
  std::atomic<int> PortFd{kNoDescriptor};

  // Runs one device call with its operation shown in BusyFunction (errno is left as it set it).
  template <typename Call>
  auto Busy(int function, Call&& call) {
    BusyFunction = function;
    const auto result = call();
    BusyFunction = kBusyNone;
    return result;
  }

  PortSettings CurrentPort() const;
  void SetCurrentPort(const PortSettings& port);
  // Path "" and rate 0; the framing text stays.
  void ForgetCurrentPort();

  PortSettings RememberedPort() const;
  void SetRememberedPort(const PortSettings& port);

  // Overwrites the record: of two failures between timer ticks only the later is shown.
  void RecordLinkError(int code, const std::string& port, std::array<int32_t, 4> data = {});
  // Copies the record and clears it in one locked step.
  LinkErrorRecord TakeLinkError();

  // The worker's side of a failed read or write, in one locked step: offline, the error recorded
  // with the port it happened on, the port forgotten.
  void RecordWorkerFailure(int code, int systemError);

 private:
  void ForgetCurrentPortLocked();

  mutable std::mutex mutex_;
  PortSettings currentPort_;
  PortSettings rememberedPort_;
  LinkErrorRecord linkError_;
};

}  // namespace vekta

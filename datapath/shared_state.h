// State that one subsystem owns and several others read. Until its owner is built, a field keeps
// its initial value. Fields the serial worker touches are atomics; the rest belong to the
// user-interface thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace vekta {

enum LinkStates : int { kOffline = 0, kOnline = 2 };

enum DiagnosticsModes : int { kDiagnosticsOff = 0, kDiagnosticsRxData = 1, kDiagnosticsCodes = 2 };

// The two halves of the mouse word: which clicks are reported, and how they are encoded.
enum MouseReportModes : int { kMouseOff = 0, kMouseX10 = 0x01, kMouseVt200 = 0x10 };
enum MouseEncodings : int { kEncodingDefault = 0, kEncodingSgr = 0x01, kEncodingUrxvt = 0x10 };

// The text still to upload; a paste runs while Position is not 0.
struct PasteQueue {
  std::string Text;
  int Position = 0;  // 1-based position of the next byte to send
  int Length = 0;
  bool Running() const { return Position != 0; }
};

// Lowers a counter that another thread may set meanwhile, never below 0.
template <typename T>
void DecrementAboveZero(std::atomic<T>& counter) {
  T value = counter.load();
  while (value > 0 && !counter.compare_exchange_weak(value, static_cast<T>(value - 1))) {
  }
}

struct SharedState {
  explicit SharedState(int64_t now)
      : SerialHeartbeat(now), LastRxTime(now), LastTxTime(now), LastKeyTime(now),
        LastEscapeTime(now), LastIdleTime(now) {}

  // Serial link: written by the worker or by opening and closing the port.
  std::atomic<int> LinkState{kOffline};  // stored with release, loaded with acquire
  std::atomic<int64_t> SerialHeartbeat;
  std::atomic<int64_t> LastRxTime;
  std::atomic<int64_t> LastTxTime;
  std::atomic<bool> AppQuitting{false};
  std::atomic<int> DiagnosticsMode{kDiagnosticsOff};
  // Lines of a paste whose echo has not come back yet: raised by the paste engine, lowered by
  // the serial worker at every received LF.
  std::atomic<int> PasteLinesPending{0};

  // Bell: raised by character output, lowered by the bell worker.
  std::atomic<int> PendingBells{0};
  int BellVolume = 50;

  // Transfers.
  PasteQueue Paste;
  bool XmodemLoad = false;
  bool XmodemSave = false;
  bool XmodemPending = false;
  int XmodemWatch = 0;  // milliseconds left of the prompt watch
  std::string XmodemWatchText;
  bool TransferCancel = false;
  bool LoggingActive = false;
  bool SnapshotVisible = false;  // the text snapshot view lies over the terminal

  // Input and the receive loop.
  uint8_t LastKey = 0;
  int64_t LastKeyTime;
  int64_t LastEscapeTime;
  bool ScreenPaused = false;
  bool ScrollToTopRequest = false;
  int MouseReportMode = kMouseOff;
  int MouseEncoding = kEncodingDefault;

  // Main window.
  bool WindowActive = false;
  bool ModalDialogOpen = false;
  int64_t LastIdleTime;
  int NoticeTimeLeft = 0;  // milliseconds the notice panel stays up
  bool StatusLampTest = false;  // every status label shown
};

}  // namespace vekta

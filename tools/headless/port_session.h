// vektalink-headless on a serial device: opens it with the real worker, sends a file's bytes
// paced through TxPut, pastes a text file or loads or saves a program with XMODEM, and feeds
// what arrives through the receive path until the time is up, the paste is echoed, the transfer
// has ended, the device goes away or the run is interrupted.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/terminal.h"
#include "base/arrival_signal.h"
#include "tools/headless/headless_options.h"

namespace vekta {

// How the device ended the run, if it did: by hanging up (the board closed the line, or reading
// failed) or by its path going away (a board unplugged, its symlink removed).
enum class DeviceEnd { Stayed, HungUp, Vanished };

struct PortSessionResult {
  std::string Error;  // why the device could not be opened; empty when it was
  uint64_t Received = 0;
  double Seconds = 0;
  std::string Failure;  // why a paste or transfer failed; the screen is shown all the same
  DeviceEnd Device = DeviceEnd::Stayed;
  std::string DeviceReason;  // one line on how the device went, while Device says it did
};

class PortSession {
 public:
  // interrupted is raised by a signal handler to end the run early.
  PortSession(Terminal& terminal, const volatile std::sig_atomic_t& interrupted);

  // What the terminal's event pump does meanwhile: one drain of what the worker received
  // through the receive pipeline, whose time budget keeps a backlog of stalled replies from
  // outlasting the session by much; whether it took anything.
  bool Pump();

  // With --paste, input is the file to paste, otherwise the bytes to send (none for --load and
  // --save, which read and write their files themselves).
  PortSessionResult Run(const HeadlessOptions& options, std::string_view input);

 private:
  bool Finished() const;
  // Closes the port once its path has gone, as the window's error timer does.
  void WatchThePath();
  // Once the link is down: whether and how the device ended it.
  void RecordHowTheDeviceWent(PortSessionResult& result);
  // One drain of the receive pipeline, unless a transfer owns the receive ring; bytes taken.
  int64_t Drain();
  void Send(std::string_view bytes);
  // Empty once everything is sent and echoed; otherwise why not.
  std::string Paste(std::string text);
  bool PasteEchoed() const;
  // Empty once the transfer has completed; otherwise why it failed.
  std::string Transfer(const HeadlessOptions& options);
  void DrainUntilQuiet();

  Terminal& t_;
  const volatile std::sig_atomic_t& interrupted_;
  std::string path_;
  int64_t nextPathCheck_ = 0;
  bool closedHere_ = false;
  int64_t deadline_ = 0;
  uint64_t received_ = 0;
  // LFs received before the paste began, and the line ends it sends.
  uint64_t pasteFeedsBefore_ = 0;
  uint64_t pasteLineEnds_ = 0;
  // Raised by the worker whenever it stored received bytes.
  ArrivalSignal arrived_;
};

}  // namespace vekta

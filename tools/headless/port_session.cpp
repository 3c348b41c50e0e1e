#include "tools/headless/port_session.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>
#include <utility>

#include "app/transfer_tick.h"
#include "app/window_tick.h"
#include "serial/link_error_timer.h"
#include "serial/link_messages.h"
#include "tools/headless/scripted_transfer_view.h"
#include "transfer/upload_text.h"

namespace vekta {
namespace {

// After the last line's echo or the end of a transfer, the board may still print its prompt.
constexpr int64_t kBoardQuietMs = 300;
constexpr int64_t kPasteStallMs = 10000;
constexpr int64_t kPathCheckMs = 50;
constexpr int64_t kPathGraceMs = 300;

// The message of a failed open on one line, without its "Communications Error" heading.
std::string WithoutHeading(const std::string& message) {
  std::istringstream in(message);
  std::string line, text;
  for (int index = 0; std::getline(in, line, '\r');) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || index++ == 0) continue;
    if (!text.empty()) text += ' ';
    text += line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  return text;
}

}  // namespace

PortSession::PortSession(Terminal& terminal, const volatile std::sig_atomic_t& interrupted)
    : t_(terminal), interrupted_(interrupted) {}

// Also the event pump of a reply's wait: the pipeline then takes nothing, and the outer drain
// goes on with the bytes after the one in hand.
bool PortSession::Pump() {
  WatchThePath();
  const int64_t taken = Drain();
  if (taken == 0) SleepMs(1);
  return taken != 0;
}

int64_t PortSession::Drain() {
  if (t_.Transfers.OwnsLink()) return 0;
  const int64_t before = t_.Pipeline.Taken();
  t_.Pipeline.Drain(t_.Now());
  const int64_t taken = t_.Pipeline.Taken() - before;
  received_ += static_cast<uint64_t>(taken);
  return taken;
}

void PortSession::WatchThePath() {
  if (closedHere_ || !t_.Link.Online() || t_.Now() < nextPathCheck_) return;
  nextPathCheck_ = t_.Now() + kPathCheckMs;
  if (DevicePresent(path_)) return;
  t_.Port.ClosePort();
  closedHere_ = true;
}

void PortSession::RecordHowTheDeviceWent(PortSessionResult& result) {
  if (t_.Link.Online()) return;
  const LinkErrorRecord error = t_.Link.TakeLinkError();
  // An unplugged board's line fails a moment before its path goes away.
  const int64_t graceEnd = t_.Now() + kPathGraceMs;
  while (!closedHere_ && DevicePresent(path_) && t_.Now() < graceEnd) SleepMs(10);
  if (closedHere_ || !DevicePresent(path_)) {
    result.Device = DeviceEnd::Vanished;
    result.DeviceReason = "the device " + path_ + " went away";
  } else if (error.Code == kErrorRead || error.Code == kErrorWrite) {
    result.Device = DeviceEnd::HungUp;
    result.DeviceReason = "the device " + path_ + " hung up (" +
                          (error.Code == kErrorRead ? "read: " : "write: ") +
                          std::strerror(error.Data[0]) + ")";
  }
}

bool PortSession::Finished() const {
  return interrupted_ != 0 || !t_.Link.Online() || t_.Now() >= deadline_;
}

PortSessionResult PortSession::Run(const HeadlessOptions& options, std::string_view input) {
  t_.Worker.Received = [this] { arrived_.Raise(); };
  t_.Worker.Start();
  const Framing framing = ParseFramingText(options.Framing);
  path_ = options.Port;
  t_.Port.OpenPort(options.Port, options.Baud, framing.DataBits, framing.Parity, framing.StopBits);
  if (!t_.Link.Online()) {
    PortSessionResult failed;
    failed.Error = WithoutHeading(LinkErrorMessage(t_.Link.TakeLinkError(), ""));
    return failed;
  }
  const int64_t start = t_.Now();
  deadline_ = options.Seconds > 0 ? start + options.Seconds * int64_t{1000}
                                  : std::numeric_limits<int64_t>::max();
  std::string failure;
  if (!options.Paste.empty()) {
    failure = Paste(JoinFileLines(input));
  } else if (!options.Load.empty() || !options.Save.empty()) {
    failure = Transfer(options);
  } else {
    Send(input);
    while (!Finished()) Pump();
  }
  PortSessionResult result;
  result.Failure = failure;
  RecordHowTheDeviceWent(result);
  // What is left is still shown, but no longer answered: offline, a reply costs no wait.
  t_.Port.ClosePort();
  while (Pump()) {
  }
  result.Received = received_;
  result.Seconds = static_cast<double>(t_.Now() - start) / 1000;
  return result;
}

// In pieces TxPut takes whole; one that times out (the device takes nothing) is offered again.
void PortSession::Send(std::string_view bytes) {
  while (!bytes.empty() && !Finished()) {
    const std::string_view piece = bytes.substr(0, RingIo::kMaxPut);
    if (t_.Rings.TxPut(piece)) bytes.remove_prefix(piece.size());
  }
}

// Ticks the paste as the transfer timer would, and lets each arrival of data send on at once.
// Only the paste moving counts as progress: a board that chatters without end (redrawing more
// often than the pause after a line end) holds it up for good.
std::string PortSession::Paste(std::string text) {
  pasteFeedsBefore_ = t_.Link.LineFeedsReceived;
  t_.Paste.Start(std::move(text));
  const PasteQueue& queue = t_.Transfers.Paste;
  pasteLineEnds_ = static_cast<uint64_t>(std::count(queue.Text.begin(), queue.Text.end(), '\r'));
  int64_t nextTick = t_.Now();
  int64_t lastMove = t_.Now();
  while (!PasteEchoed()) {
    if (interrupted_ != 0) return "interrupted before the paste was through";
    if (!t_.Link.Online()) return "the device went away before the paste was through";
    if (t_.Now() - lastMove > kPasteStallMs) return "the paste stalled: nothing moved for 10 s";
    if (Pump()) t_.Paste.EchoArrived();
    if (t_.Now() < nextTick) continue;
    const int position = queue.Position;
    t_.Paste.Tick();
    nextTick = t_.Now() + PasteEngine::kPastingIntervalMs;
    if (queue.Position != position) lastMove = t_.Now();
  }
  return {};
}

// Every line end echoed, however late: the paste engine stops waiting for an echo after a
// silence and sends on, so the pending count alone could end the run before a slow board's echo.
bool PortSession::PasteEchoed() const {
  return !t_.Transfers.Paste.Running() &&
         t_.Link.LineFeedsReceived - pasteFeedsBefore_ >= pasteLineEnds_ &&
         t_.Now() - t_.Link.LastRxTime >= kBoardQuietMs;
}

// F11 or F12 pressed at the board's prompt, then what the window's two timers would do: every
// 15 ms the watch for the board's answer counts down, the receive pipeline drains unless the
// transfer owns the ring, and the transfer timer ticks; arriving bytes step the transfer at once.
std::string PortSession::Transfer(const HeadlessOptions& options) {
  const bool load = !options.Load.empty();
  ScriptedTransferView view(options.Load, options.Save, options.Force);
  TransferTick transfers(t_, view);
  constexpr int kF11 = kVkF1 + 10, kF12 = kVkF1 + 11;
  t_.Keys.KeyUp(load ? kF11 : kF12, kShiftNone);
  bool started = false;
  for (int64_t nextTick = t_.Now(); !started || t_.Transfers.OwnsLink();) {
    if (interrupted_ != 0) {
      if (!started) return "interrupted before the transfer started";
      t_.Transfers.TransferCancel = true;  // as ctrl-C would, between blocks
    }
    const int64_t untilTick = nextTick - t_.Now();
    if (untilTick > 0) {
      if (arrived_.WaitFor(static_cast<int>(untilTick))) transfers.DataArrived();
      continue;
    }
    nextTick = t_.Now() + WindowTick::kIntervalMs;
    t_.Pipeline.Watch().CountDown(WindowTick::kIntervalMs);
    Drain();
    // The drain that saw the board's answer gave the link to the transfer, which may start and
    // end within this one tick.
    started = started || t_.Transfers.OwnsLink();
    transfers.Run();
    if (started) continue;
    if (!t_.Link.Online()) return "the device went away before the transfer started";
    if (!t_.Pipeline.Watch().Armed()) {
      return load ? "the board did not answer F11 with XMODEM RECEIVE"
                  : "the board did not answer F12 with XMODEM SEND";
    }
  }
  DrainUntilQuiet();
  if (!view.Failure().empty()) return view.Failure();
  return std::string(xmodem::EndReason(transfers.LastEnd()));
}

// What the board prints after a transfer (its prompt) still makes the screen.
void PortSession::DrainUntilQuiet() {
  while (t_.Link.Online() && interrupted_ == 0 && t_.Now() - t_.Link.LastRxTime < kBoardQuietMs) {
    Pump();
  }
}

}  // namespace vekta

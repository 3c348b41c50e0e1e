#include "app/receive_loop.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace vekta {
namespace {

constexpr uint8_t kEnq = 5, kAck = 6, kLf = 10, kCr = 13;
constexpr int64_t kIdleThrottleMs = 100;
constexpr int64_t kStallMs = 300;
constexpr int64_t kScrollToTopKeyMs = 1000;
constexpr size_t kWatchKeep = 30;
// Reading the clock costs as much as interpreting a byte, so the budget is checked against a
// reading at most this many bytes old.
constexpr int kBytesPerClockRead = 16;

}  // namespace

ReceiveLoop::ReceiveLoop(SharedState& shared, TextScreen& screen, RingIo& rings, ByteStage& vt,
                         ByteStage& vekta, Clock clock, ReceiveLoopView& view, StatusLine& status)
    : shared_(shared),
      screen_(screen),
      rings_(rings),
      vt_(vt),
      vekta_(vekta),
      clock_(std::move(clock)),
      view_(view),
      status_(status) {}

void ReceiveLoop::Tick() {
  // A reply's TxPut pumps events, and with them this timer: a nested tick would feed the
  // interpreters while the outer one is still handing on a byte, so it is skipped.
  if (inTick_) return;
  inTick_ = true;
  TickOnce();
  inTick_ = false;
}

void ReceiveLoop::TickOnce() {
  if (Throttled()) return;
  const int64_t tickStart = clock_();
  Fade();
  threadStalled_ = tickStart - shared_.SerialHeartbeat.load() > kStallMs;
  CursorColour();
  Blink(tickStart);
  status_.CaptionAndTitle();
  status_.CursorAndTimes(threadStalled_);
  status_.UsageAndIndicators(UpdateSuppression(), threadStalled_);
  CountDownNotice();
  InactiveIndicator();
  CountDownWatch();
  ScrollToTop(tickStart);
  if (!shared_.XmodemLoad && !shared_.XmodemSave && !shared_.ScreenPaused) Drain(tickStart);
  PlaceCursorBlock();
}

// While the application is too busy to become idle, only every second tick does work.
bool ReceiveLoop::Throttled() {
  tickToggle_ = !tickToggle_;
  return tickToggle_ && clock_() - shared_.LastIdleTime > kIdleThrottleMs;
}

// Six ticks of delay, then fifteen steps from transparent to opaque.
void ReceiveLoop::Fade() {
  if (!fadeActive_) return;
  if (fadeDelay_ < 0) {
    fadeDelay_ += kIntervalMs;
    return;
  }
  alpha_ = std::min(alpha_ + 17, 255);
  view_.SetWindowAlpha(alpha_);
  if (alpha_ == 255) {
    view_.EndFade();
    fadeActive_ = false;
  }
}

void ReceiveLoop::CursorColour() {
  const uint32_t colour = view_.LettersUpperCase() ? kCursorGreen : kCursorRed;
  if (colour == cursorColour_) return;
  cursorColour_ = colour;
  view_.SetCursorBlockColour(colour);
}

// On for 500 ms, off for 500 ms, and shown at once after every movement.
void ReceiveLoop::Blink(int64_t now) {
  const int phase = static_cast<int>(now / 250 % 4);
  if (phase == lastPhase_ && !screen_.CursorMoved()) return;
  const bool visible =
      (phase < 2 || screen_.CursorMoved()) && screen_.CursorVisible && !shared_.Paste.Running();
  view_.SetCursorBlockVisible(visible);
  screen_.MarkCursorSeen();
  if (phase != lastPhase_) view_.DiscardConsoleInput();
  lastPhase_ = phase;
  view_.SetBusyPointer(shared_.XmodemLoad || shared_.XmodemSave || threadStalled_);
  status_.OnlineColour(phase);
}

int ReceiveLoop::UpdateSuppression() {
  const int usage = rings_.RxUsage();
  if (usage > kSuppressAbove) screen_.PrintSuppressed = true;
  if (usage < kResumeBelow) screen_.PrintSuppressed = false;
  return usage;
}

void ReceiveLoop::CountDownNotice() {
  if (shared_.NoticeTimeLeft == 0) return;
  shared_.NoticeTimeLeft = std::max(shared_.NoticeTimeLeft - kIntervalMs, 0);
  if (shared_.NoticeTimeLeft == 0) view_.HideNotice();
}

void ReceiveLoop::InactiveIndicator() {
  const bool blocked = !shared_.WindowActive || shared_.ModalDialogOpen;
  if (blocked == inactiveShown_) return;
  inactiveShown_ = blocked;
  view_.SetInactiveIndicatorShown(blocked);
}

void ReceiveLoop::CountDownWatch() {
  if (shared_.XmodemWatch == 0) return;
  shared_.XmodemWatch = std::max(shared_.XmodemWatch - kIntervalMs, 0);
  if (shared_.XmodemWatch == 0) shared_.XmodemWatchText.clear();
}

// One line per tick, the whole screen rather than the scroll region.
void ReceiveLoop::ScrollToTop(int64_t now) {
  if (!shared_.ScrollToTopRequest) return;
  if (screen_.CursorRow() > 1) {
    screen_.ScrollArea(1, 1, screen_.Cols(), screen_.Rows(), +1);
    screen_.GotoCursor(-1, screen_.CursorRow() - 1);
  }
  shared_.ScrollToTopRequest =
      screen_.CursorRow() > 1 && now - shared_.LastKeyTime < kScrollToTopKeyMs;
}

bool ReceiveLoop::Drain(int64_t tickStart) {
  int64_t now = tickStart;
  for (int taken = 0;; ++taken) {
    if (taken % kBytesPerClockRead == 0) now = clock_();
    if (now - tickStart >= kBudgetMs) return true;
    uint8_t byte = 0;
    if (!rings_.RxGet(byte, 0)) return true;
    Process(byte);
    if (shared_.XmodemWatch != 0 && WatchForPrompt(byte)) return false;
  }
}

void ReceiveLoop::Process(uint8_t byte) {
  if (byte == kEnq) {
    if (!shared_.Paste.Running() && shared_.LinkState.load(std::memory_order_acquire) == kOnline) {
      const char ack = kAck;
      rings_.TxPut(std::string_view(&ack, 1));
    }
    return;
  }
  if (vt_.PassesUnchanged(byte) && vekta_.PassesUnchanged(byte)) {
    screen_.PutChar(byte);
    return;
  }
  for (char passed : vt_.Feed(byte)) {
    for (char shown : vekta_.Feed(static_cast<uint8_t>(passed))) {
      screen_.PutChar(static_cast<uint8_t>(shown));
    }
  }
}

// Keeps the last 31 printable characters, upper-cased, and spots the board's transfer prompts.
bool ReceiveLoop::WatchForPrompt(uint8_t byte) {
  std::string& text = shared_.XmodemWatchText;
  if (byte == kLf || byte == kCr || (byte >= 0x20 && byte <= 0x7E)) {
    if (text.size() > kWatchKeep) text.erase(0, 1);
    text.push_back(static_cast<char>(std::toupper(byte)));
  }
  if (text.find("XMODEM RECEIVE\r\n") != std::string::npos) shared_.XmodemLoad = true;
  if (text.find("XMODEM SEND\r\n") != std::string::npos) shared_.XmodemSave = true;
  shared_.XmodemPending = shared_.XmodemLoad || shared_.XmodemSave;
  if (!shared_.XmodemPending) return false;
  text.clear();
  return true;
}

void ReceiveLoop::PlaceCursorBlock() {
  // In the pending-wrap state the block stays on the last column.
  const int x = (std::clamp(screen_.CursorCol(), 1, screen_.Cols()) - 1) * screen_.CellWidth();
  const int y = (std::clamp(screen_.CursorRow(), 1, screen_.Rows()) - 1) * screen_.CellHeight();
  if (x == cursorX_ && y == cursorY_) return;
  cursorX_ = x;
  cursorY_ = y;
  view_.MoveCursorBlock(x, y);
}

}  // namespace vekta

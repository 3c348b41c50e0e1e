#include "app/window_tick.h"

#include <algorithm>
#include <utility>

#include "app/status_texts.h"

namespace vekta {
namespace {

constexpr int64_t kIdleThrottleMs = 100;
constexpr int64_t kScrollToTopKeyMs = 1000;

}  // namespace

WindowTick::WindowTick(WindowTickParts parts, Clock clock, WindowTickView& view)
    : p_(parts), clock_(std::move(clock)), view_(view) {}

// A reply's TxPut pumps events, and with them this timer: a nested tick would act on the screen
// while the outer one is still handing on a byte, so it is skipped.
void WindowTick::Run() {
  if (inTick_) return;
  inTick_ = true;
  RunOnce();
  inTick_ = false;
}

void WindowTick::RunOnce() {
  if (Throttled()) return;
  const int64_t tickStart = clock_();
  const bool calmBefore = Calm(tickStart);  // bytes drained by this beat moved things too
  Fade();
  threadStalled_ = p_.Link.WorkerStalled(tickStart);
  CursorColour();
  Blink(tickStart);
  p_.Status.CaptionAndTitle();
  p_.Status.CursorAndTimes(threadStalled_);
  p_.Status.UsageAndIndicators(UpdateSuppression(), threadStalled_);
  CountDownNotice();
  InactiveIndicator();
  p_.Pipeline.Watch().CountDown(kIntervalMs);
  ScrollToTop(tickStart);
  if (!p_.Transfers.OwnsLink() && !p_.Window.ScreenPaused) p_.Pipeline.Drain(tickStart);
  PlaceCursorBlock();
  Settle(tickStart, calmBefore && Calm(tickStart));
}

void WindowTick::Stir() {
  settled_ = false;
  calmSince_ = clock_();
}

// Bytes waiting while the screen is paused change nothing on it until the pause ends, which
// takes a key.
bool WindowTick::Calm(int64_t now) const {
  return !fadeActive_ && (p_.Rings.RxEmpty() || p_.Window.ScreenPaused) &&
         p_.Window.NoticeTimeLeft == 0 && !p_.Pipeline.Watch().Armed() &&
         !p_.Window.ScrollToTopRequest && !p_.Transfers.OwnsLink() &&
         !p_.Transfers.Paste.Running() && !p_.Screen.CursorMoved() &&
         now - p_.Keys.LastKeyTime() >= kSettleAfterMs;
}

void WindowTick::Settle(int64_t now, bool calm) {
  if (!calm) calmSince_ = now;
  settled_ = now - calmSince_ >= kSettleAfterMs;
  if (settled_) settledIntervalMs_ = SettledIntervalMs(now);
}

// Aimed a millisecond past the blink's step, so that a timer firing on time finds it taken.
int WindowTick::SettledIntervalMs(int64_t now) const {
  const int64_t step = std::min(ElapsedTextStepMs(now - p_.Link.LastRxTime.load()),
                                ElapsedTextStepMs(now - p_.Link.LastTxTime.load()));
  if (step <= kSettledIntervalMs) return kSettledIntervalMs;
  return static_cast<int>(kBlinkStepMs - now % kBlinkStepMs) + 1;
}

// While the application is too busy to become idle, only every second tick does work. A settled
// beat comes after a wait longer than that, which was idle time itself.
bool WindowTick::Throttled() {
  tickToggle_ = !tickToggle_;
  return !settled_ && tickToggle_ && clock_() - p_.Window.LastIdleTime > kIdleThrottleMs;
}

// Six ticks of delay, then fifteen steps from transparent to opaque.
void WindowTick::Fade() {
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

void WindowTick::CursorColour() {
  const uint32_t colour = view_.LettersUpperCase() ? kCursorGreen : kCursorRed;
  if (colour == cursorColour_) return;
  cursorColour_ = colour;
  view_.SetCursorBlockColour(colour);
}

// On for 500 ms, off for 500 ms, and shown at once after every movement.
void WindowTick::Blink(int64_t now) {
  const int phase = static_cast<int>(now / 250 % 4);
  if (phase == lastPhase_ && !p_.Screen.CursorMoved()) return;
  const bool visible = (phase < 2 || p_.Screen.CursorMoved()) && p_.Screen.CursorVisible &&
                       !p_.Transfers.Paste.Running();
  view_.SetCursorBlockVisible(visible);
  p_.Screen.MarkCursorSeen();
  if (phase != lastPhase_) view_.DiscardConsoleInput();
  lastPhase_ = phase;
  BusyPointer(p_.Transfers.OwnsLink() || threadStalled_);
  p_.Status.OnlineColour(phase);
}

// Under X, each setting of the pointer is a request that wakes the server.
void WindowTick::BusyPointer(bool busy) {
  if (busy == busyPointer_) return;
  busyPointer_ = busy;
  view_.SetBusyPointer(busy);
}

int WindowTick::UpdateSuppression() {
  const int usage = p_.Rings.RxUsage();
  if (usage > kSuppressAbove) p_.Screen.PrintSuppressed = true;
  if (usage < kResumeBelow) p_.Screen.PrintSuppressed = false;
  return usage;
}

void WindowTick::CountDownNotice() {
  if (p_.Window.NoticeTimeLeft == 0) return;
  p_.Window.NoticeTimeLeft = std::max(p_.Window.NoticeTimeLeft - kIntervalMs, 0);
  if (p_.Window.NoticeTimeLeft == 0) view_.HideNotice();
}

void WindowTick::InactiveIndicator() {
  const bool blocked = !p_.Window.Active || p_.Window.ModalDialogOpen;
  if (blocked == inactiveShown_) return;
  inactiveShown_ = blocked;
  view_.SetInactiveIndicatorShown(blocked);
}

// One line per tick, the whole screen rather than the scroll region.
void WindowTick::ScrollToTop(int64_t now) {
  if (!p_.Window.ScrollToTopRequest) return;
  if (p_.Screen.CursorRow() > 1) {
    p_.Screen.ScrollArea(1, 1, p_.Screen.Cols(), p_.Screen.Rows(), +1);
    p_.Screen.GotoCursor(-1, p_.Screen.CursorRow() - 1);
  }
  p_.Window.ScrollToTopRequest =
      p_.Screen.CursorRow() > 1 && now - p_.Keys.LastKeyTime() < kScrollToTopKeyMs;
}

void WindowTick::PlaceCursorBlock() {
  // In the pending-wrap state the block stays on the last column.
  const int x =
      (std::clamp(p_.Screen.CursorCol(), 1, p_.Screen.Cols()) - 1) * p_.Screen.CellWidth();
  const int y =
      (std::clamp(p_.Screen.CursorRow(), 1, p_.Screen.Rows()) - 1) * p_.Screen.CellHeight();
  if (x == cursorX_ && y == cursorY_) return;
  cursorX_ = x;
  cursorY_ = y;
  view_.MoveCursorBlock(x, y);
}

}  // namespace vekta

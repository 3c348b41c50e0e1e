// The 15 ms heartbeat of the main window: fade-in, the cursor block's colour, blink and place,
// the status line, the notice and inactive-indicator countdowns, the transfer prompt watch's
// countdown and scroll-to-top, and between them a drain of the receive pipeline.
#pragma once

#include <cstdint>

#include "app/status_line.h"
#include "app/window_state.h"
#include "base/clock.h"
#include "datapath/receive_pipeline.h"
#include "datapath/ring_io.h"
#include "input/key_input.h"
#include "screen/text_screen.h"
#include "serial/serial_link.h"
#include "transfer/transfer_state.h"

namespace vekta {

// What the tick asks of the window, the status line included.
class WindowTickView : public StatusLineView {
 public:
  virtual ~WindowTickView() = default;
  virtual void SetWindowAlpha(int alpha) = 0;  // 0 transparent .. 255 opaque
  virtual void EndFade() = 0;                  // switch alpha blending off
  virtual bool LettersUpperCase() = 0;         // Shift XOR Caps Lock, right now
  virtual void SetCursorBlockColour(uint32_t rgb) = 0;
  virtual void SetCursorBlockVisible(bool visible) = 0;
  virtual void MoveCursorBlock(int x, int y) = 0;
  virtual void SetBusyPointer(bool busy) = 0;
  virtual void DiscardConsoleInput() = 0;
  virtual void SetInactiveIndicatorShown(bool shown) = 0;
  virtual void HideNotice() = 0;
};

// The state the tick reads and the parts it drives.
struct WindowTickParts {
  WindowState& Window;
  const TransferState& Transfers;
  const SerialLink& Link;
  const KeyInput& Keys;
  TextScreen& Screen;
  RingIo& Rings;
  ReceivePipeline& Pipeline;
  StatusLine& Status;
};

class WindowTick {
 public:
  static constexpr int kIntervalMs = 15;
  static constexpr int kSuppressAbove = 98;  // percent; 99 is reached at 259,523 pending bytes
  static constexpr int kResumeBelow = 95;    // percent; below 249,037 pending bytes
  static constexpr uint32_t kCursorRed = 0xFF0000, kCursorGreen = 0x00FF00;

  WindowTick(WindowTickParts parts, Clock clock, WindowTickView& view);

  // One beat of the timer.
  void Run();

  // Once nothing has moved for a second (no bytes, keys, fade, notice, countdown, paste or
  // transfer), the tick settles, and the program stops waking sixty times a second for nothing:
  // a beat every 100 ms while the status line shows tenths of a second, then one just after each
  // quarter second of the blink, which shows the seconds too. Whatever may set things moving (a
  // received byte, an input event) stirs the tick back to its full pace.
  static constexpr int kSettledIntervalMs = 100;
  static constexpr int kBlinkStepMs = 250;
  static constexpr int64_t kSettleAfterMs = 1000;
  int NextIntervalMs() const { return settled_ ? settledIntervalMs_ : kIntervalMs; }
  bool Settled() const { return settled_; }
  void Stir();

  bool ThreadStalled() const { return threadStalled_; }
  int BlinkPhase() const { return lastPhase_; }

 private:
  void RunOnce();
  bool Throttled();
  void Fade();
  void CursorColour();
  void Blink(int64_t now);
  void BusyPointer(bool busy);
  int UpdateSuppression();  // returns the fill level it decided on
  void CountDownNotice();
  void InactiveIndicator();
  void ScrollToTop(int64_t now);
  void PlaceCursorBlock();
  bool Calm(int64_t now) const;
  void Settle(int64_t now, bool calm);
  int SettledIntervalMs(int64_t now) const;

  WindowTickParts p_;
  Clock clock_;
  WindowTickView& view_;

  bool inTick_ = false;
  bool tickToggle_ = false;
  int lastPhase_ = 0;
  bool fadeActive_ = true;
  int fadeDelay_ = -90;
  int alpha_ = 0;
  bool threadStalled_ = false;
  uint32_t cursorColour_ = kCursorRed;
  bool busyPointer_ = false;  // the window starts with the default pointer
  int cursorX_ = 0, cursorY_ = 0;
  bool inactiveShown_ = false;
  int64_t calmSince_ = 0;
  bool settled_ = false;
  int settledIntervalMs_ = kSettledIntervalMs;
};

}  // namespace vekta

// The 15 ms heartbeat of the main window: drains the receive ring through the interpreters into
// character output within a 30 ms budget, answers ENQ, suppresses painting while the ring is
// nearly full, watches for the board's XMODEM prompts, and drives the cursor block and fade-in.
#pragma once

#include <cstdint>

#include "datapath/byte_stage.h"
#include "base/clock.h"
#include "datapath/ring_io.h"
#include "datapath/shared_state.h"
#include "app/status_line.h"
#include "screen/text_screen.h"

namespace vekta {

// What the tick asks of the window, the status line included.
class ReceiveLoopView : public StatusLineView {
 public:
  virtual ~ReceiveLoopView() = default;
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

class ReceiveLoop {
 public:
  static constexpr int kIntervalMs = 15;
  static constexpr int kBudgetMs = 30;
  static constexpr int kSuppressAbove = 98;  // percent; 99 is reached at 259,523 pending bytes
  static constexpr int kResumeBelow = 95;    // percent; below 249,037 pending bytes
  static constexpr uint32_t kCursorRed = 0xFF0000, kCursorGreen = 0x00FF00;

  ReceiveLoop(SharedState& shared, TextScreen& screen, RingIo& rings, ByteStage& vt,
              ByteStage& vekta, Clock clock, ReceiveLoopView& view, StatusLine& status);

  void Tick();

  // Step 14 of the tick: takes bytes while the budget since tickStart lasts; false when the
  // loop stopped because a transfer became pending.
  bool Drain(int64_t tickStart);

  // One received byte through ENQ handling and the pipeline (no prompt watch).
  void Process(uint8_t byte);

  bool ThreadStalled() const { return threadStalled_; }
  int BlinkPhase() const { return lastPhase_; }

 private:
  void TickOnce();
  bool Throttled();
  void Fade();
  void CursorColour();
  void Blink(int64_t now);
  int UpdateSuppression();  // returns the fill level it decided on
  void CountDownNotice();
  void InactiveIndicator();
  void CountDownWatch();
  void ScrollToTop(int64_t now);
  bool WatchForPrompt(uint8_t byte);
  void PlaceCursorBlock();

  SharedState& shared_;
  TextScreen& screen_;
  RingIo& rings_;
  ByteStage& vt_;
  ByteStage& vekta_;
  Clock clock_;
  ReceiveLoopView& view_;
  StatusLine& status_;

  bool inTick_ = false;
  bool tickToggle_ = false;
  int lastPhase_ = 0;
  bool fadeActive_ = true;
  int fadeDelay_ = -90;
  int alpha_ = 0;
  bool threadStalled_ = false;
  uint32_t cursorColour_ = kCursorRed;
  int cursorX_ = 0, cursorY_ = 0;
  bool inactiveShown_ = false;
};

}  // namespace vekta

// The status line: the labels above the terminal, the window caption and the application
// title, refreshed by the window tick. Every caption, colour and visibility the window
// was last given is remembered, so that a tick that changes nothing writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/status_labels.h"
#include "app/window_state.h"
#include "base/clock.h"
#include "datapath/vt_interpreter.h"
#include "input/key_input.h"
#include "screen/text_screen.h"
#include "serial/serial_link.h"
#include "transfer/transfer_state.h"

namespace vekta {

// What the status line asks of the window. Texts are UTF-8.
class StatusLineView {
 public:
  virtual ~StatusLineView() = default;
  virtual void SetLabelText(StatusLabel label, const std::string& text) = 0;
  virtual void SetLabelColour(StatusLabel label, uint32_t rgb) = 0;
  // Shown labels lie in front of the blank bar, hidden ones behind it; none ever moves.
  virtual void SetLabelShown(StatusLabel label, bool shown) = 0;
  virtual void SetCaptionAndTitle(const std::string& caption, const std::string& title) = 0;
};

// What the labels show, read from the parts that own it.
struct StatusSources {
  const SerialLink& Serial;
  const WindowState& Window;
  const TransferState& Transfers;
  const KeyInput& Keys;
  const VtInterpreter& Vt;
  const TextScreen& Screen;
};

class StatusLine {
 public:
  StatusLine(StatusSources sources, Clock clock, StatusLineView& view, std::string release);

  // The modem-control word of the open port, asked of the device; nothing when the request
  // fails.
  std::function<std::optional<int>()> ModemLines = [] { return std::optional<int>(); };

  // The steps of the window tick, in its order.
  void OnlineColour(int blinkPhase);
  void CaptionAndTitle();
  void CursorAndTimes(bool threadStalled);
  // usage: the receive ring's fill level the tick's suppression decision saw.
  void UsageAndIndicators(int usage, bool threadStalled);

 private:
  struct Shown {
    std::string Text;
    uint32_t Colour;
    bool InFront = true;
  };

  // Each writes only what differs from what the window shows; the text reports a change.
  bool WriteText(StatusLabel label, const std::string& text);
  void WriteColour(StatusLabel label, uint32_t rgb);
  void WriteShown(StatusLabel label, bool inFront);
  void Elapsed(StatusLabel label, int64_t since, bool threadStalled, bool inPhase);
  void Indicators(bool threadStalled);
  Shown& Label(StatusLabel label) { return labels_[IndexOf(label)]; }

  StatusSources s_;
  Clock clock_;
  StatusLineView& view_;
  std::string release_;
  int lastShownLinkState_ = -1;
  std::array<Shown, kStatusLabels> labels_;
};

}  // namespace vekta

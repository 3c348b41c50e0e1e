// What the receive loop asks of a window, answered by nobody: for running the terminal without
// one (the headless runner, the benchmarks).
#pragma once

#include "app/receive_loop.h"

namespace vekta {

class NoWindow final : public ReceiveLoopView {
 public:
  void SetWindowAlpha(int) override {}
  void EndFade() override {}
  bool LettersUpperCase() override { return false; }
  void SetCursorBlockColour(uint32_t) override {}
  void SetCursorBlockVisible(bool) override {}
  void MoveCursorBlock(int, int) override {}
  void SetBusyPointer(bool) override {}
  void DiscardConsoleInput() override {}
  void SetInactiveIndicatorShown(bool) override {}
  void HideNotice() override {}
  void SetLabelText(StatusLabel, const std::string&) override {}
  void SetLabelColour(StatusLabel, uint32_t) override {}
  void SetLabelShown(StatusLabel, bool) override {}
  void SetCaptionAndTitle(const std::string&, const std::string&) override {}
};

}  // namespace vekta

// Stand-ins for the toolkit and the clock, shared by the core tests.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/build_stamp.h"
#include "app/status_labels.h"
#include "app/terminal.h"
#include "app/terminal_window.h"
#include "tests/support/core_fakes.h"
#include "tests/support/screen_rig.h"

namespace vekta::testing {

// Records what the window tick asked of the window.
class RecordingView final : public WindowTickView {
 public:
  RecordingView() {
    for (StatusLabel label : kAllStatusLabels) {
      LabelText[IndexOf(label)] = DesignOf(label).Caption;
      LabelColour[IndexOf(label)] = DesignOf(label).Colour;
    }
    LabelShown.fill(true);
  }
  void SetWindowAlpha(int alpha) override { Alphas.push_back(alpha); }
  void EndFade() override { FadeEnded = true; }
  bool LettersUpperCase() override { return UpperCase; }
  void SetCursorBlockColour(uint32_t rgb) override { Colours.push_back(rgb); }
  void SetCursorBlockVisible(bool visible) override { Visibility.push_back(visible); }
  void MoveCursorBlock(int x, int y) override { Moves.push_back({x, y}); }
  void SetBusyPointer(bool busy) override {
    BusyPointer = busy;
    ++PointerWrites;
  }
  void DiscardConsoleInput() override { ++ConsoleDiscards; }
  void SetInactiveIndicatorShown(bool shown) override { Indicator.push_back(shown); }
  void HideNotice() override { ++NoticesHidden; }
  void SetLabelText(StatusLabel label, const std::string& text) override {
    LabelText[IndexOf(label)] = text;
    ++StatusWrites;
  }
  void SetLabelColour(StatusLabel label, uint32_t rgb) override {
    LabelColour[IndexOf(label)] = rgb;
    ++StatusWrites;
  }
  void SetLabelShown(StatusLabel label, bool shown) override {
    LabelShown[IndexOf(label)] = shown;
    ++StatusWrites;
  }
  void SetCaptionAndTitle(const std::string& caption, const std::string& title) override {
    Caption = caption;
    Title = title;
    ++StatusWrites;
  }

  bool UpperCase = false;
  std::vector<int> Alphas;
  bool FadeEnded = false;
  std::vector<uint32_t> Colours;
  std::vector<bool> Visibility;
  std::vector<std::pair<int, int>> Moves;
  bool BusyPointer = false;
  int PointerWrites = 0;
  int ConsoleDiscards = 0;
  std::vector<bool> Indicator;
  int NoticesHidden = 0;
  // Status line, by IndexOf(label); labels start as designed, and shown.
  std::array<std::string, kStatusLabels> LabelText;
  std::array<uint32_t, kStatusLabels> LabelColour{};
  std::array<bool, kStatusLabels> LabelShown{};
  std::string Caption, Title;
  int StatusWrites = 0;
};

// A whole terminal on fakes, 8 x 16 cells, with the window's side on a recording view; the pump
// counts its calls and may run a hook.
struct TestTerminal {
  explicit TestTerminal(int cols = 80, int rows = 24) {
    T = std::make_unique<Terminal>(
        Time.AsClock(),
        [this] {
          ++Pumps;
          if (OnPump) OnPump();
        },
        Glyphs);
    W = std::make_unique<TerminalWindow>(*T, View, ReleaseString());
    T->ApplyGeometry({cols, rows, 8, 16});
  }
  // The screen text, one line per row with trailing blanks removed.
  std::string Text() const {
    std::string text;
    for (int r = 1; r <= T->Screen.Rows(); ++r) text += T->Screen.MirrorRowText(r) + "\n";
    return text;
  }

  FakeClock Time;
  BlockRasterizer Glyphs;
  RecordingView View;
  int Pumps = 0;
  std::function<void()> OnPump;
  std::unique_ptr<Terminal> T;
  std::unique_ptr<TerminalWindow> W;
};

// What the terminal queued for the board since the last call, taken as sent.
inline std::string TakeSent(Terminal& t) {
  std::string sent;
  uint8_t chunk[256];
  while (const int32_t n = t.TxRing.Peek(chunk, sizeof chunk)) {
    sent.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(n));
    t.TxRing.Consume(n);
  }
  return sent;
}

}  // namespace vekta::testing

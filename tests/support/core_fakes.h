// Stand-ins for the toolkit, the clock and the log, shared by the core tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "base/clock.h"
#include "screen/glyph_rasterizer.h"
#include "screen/text_log.h"

namespace vekta::testing {

// Covers the whole cell for every glyph except the space, and remembers what it drew.
class BlockRasterizer final : public GlyphRasterizer {
 public:
  void Render(char32_t glyph, int, int cellWidth, int cellHeight, uint8_t* coverage) override {
    Rendered.push_back(glyph);
    const uint8_t value = glyph == U' ' ? 0 : 255;
    for (int i = 0; i < cellWidth * cellHeight; ++i) coverage[i] = value;
  }
  std::vector<char32_t> Rendered;
};

// A log that takes everything and keeps nothing, for tests that only need logging to be on.
class NullLog final : public TextLog {
 public:
  bool Write(uint8_t) override { return true; }
  bool Flush() override { return true; }
  void Close() override {}
};

// A clock that moves only when told to; safe to read from any thread.
class FakeClock {
 public:
  explicit FakeClock(int64_t start = 1'000'000) : now_(start) {}
  int64_t Now() const { return now_.load(); }
  void Advance(int64_t ms) { now_ += ms; }
  Clock AsClock() {
    return [this] { return now_.load(); };
  }

 private:
  std::atomic<int64_t> now_;
};

}  // namespace vekta::testing

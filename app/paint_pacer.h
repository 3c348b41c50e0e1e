// How soon the window paints again what the received bytes changed. A paint of a large screen in
// a large font costs tens of milliseconds: painting on every beat of the window's tick would then
// spend most of a flood on pictures that nobody can follow, and slow the flood down with them.
// So the next paint waits a few times as long as the last one took, never longer than a tenth of
// a second. Cheap paints, such as a typed character's row, still go out on the next beat.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vekta {

class PaintPacer {
 public:
  // Painting then takes at most a fifth of the time.
  static constexpr int64_t kWaitPerPaintTime = 4;
  static constexpr int64_t kMaxWaitMs = 100;

  bool Due(int64_t now) const { return now >= due_; }
  // A paint ran from start to end.
  void Painted(int64_t start, int64_t end) {
    due_ = end + std::min((end - start) * kWaitPerPaintTime, kMaxWaitMs);
  }

 private:
  int64_t due_ = 0;
};

}  // namespace vekta

// Time to synthesise the bell's tone (440 Hz, 100 ms, full volume, vibrato): one block of 9600
// frames of which 4800 are tone, median of many runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "sound/bell_tone.h"

int main() {
  using Clock = std::chrono::steady_clock;
  constexpr int kRuns = 2001;
  std::vector<int16_t> block(vekta::ToneSynth::kBlockFrames);
  std::vector<double> micros;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    vekta::ToneSynth synth({440, 100, 100, true});
    synth.FillBlock(block.data());
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  // The last block's sample, so that the work cannot be left out.
  std::printf(
      "bell tone synthesis (100 ms, 4800 frames): median %.1f us, max %.1f us (sample %d)\n",
      micros[kRuns / 2], micros.back(), block[1000]);
  return 0;
}

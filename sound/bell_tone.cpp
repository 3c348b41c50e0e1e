/*
 * Builds the bell tone frame by frame. FillBlock takes a sample, then Advance moves the
 * oscillators and the two frame counters, n_ up from zero and r_ down past zero, which shape the
 * fades and end the tone. State carries over between blocks, so one ToneSynth plays a single tone.
 */
#include "sound/bell_tone.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vekta {
namespace {

constexpr int kPeak = 20000;
constexpr std::array<int32_t, 3> kHarmonics = {1, 2, 5};
constexpr std::array<int32_t, 3> kLevels = {20, 20, 15};
constexpr int32_t kLevelDivisor = 35;
constexpr int32_t kVibratoRate = 75;
constexpr int32_t kVibratoDepth = 20;
constexpr int32_t kRampFrames = 10 * kFramesPerMs;
constexpr int kLowestFrequency = 20;
constexpr int kShortestMs = 50;

std::array<int32_t, 360> BuildSineTable() {
  std::array<int32_t, 360> table{};
  for (int i = 0; i < 360; ++i) {
    // nearbyint rounds ties to even in the default rounding mode.
    table[i] = static_cast<int32_t>(std::nearbyint(kPeak * std::sin(M_PI * (i - 0.5) / 180)));
  }
  return table;
}

// Steps a table index by rate × 360 / 48000 per frame on average, carrying the remainder.
void Step(int32_t& acc, int32_t& index, int32_t rate) {
  // Leaves acc within -47999..0. At rate 440 each call adds 158400: the first moves 4 entries and
  // leaves -33600, the next moves 3 and leaves -19200.
  acc += rate * 360;
  while (acc > 0) {
    acc -= kToneRate;
    ++index;
  }
  index %= 360;
}

}  // namespace

const std::array<int32_t, 360>& SineTable() {
  static const std::array<int32_t, 360> table = BuildSineTable();
  return table;
}

ToneRequest FoldedIntoRange(ToneRequest request) {
  request.Frequency = std::max(std::abs(request.Frequency), kLowestFrequency);
  request.Ms = std::max(std::abs(request.Ms), kShortestMs);
  request.Volume = std::min(std::abs(request.Volume), 100);
  return request;
}

ToneSynth::ToneSynth(const ToneRequest& request)
    : tone_(request), table_(SineTable()), r_(request.Ms * kFramesPerMs - 1) {}

int ToneSynth::FillBlock(int16_t* frames) {
  int toneFrames = 0;
  for (int i = 0; i < kBlockFrames; ++i) {
    frames[i] = r_ < 0 ? 0 : Sample();
    if (r_ >= 0) ++toneFrames;
    Advance();
  }
  return toneFrames;
}

int16_t ToneSynth::Sample() const {
  int64_t mix = 0;
  for (size_t k = 0; k < kHarmonics.size(); ++k) mix += int64_t{table_[index_[k]]} * kLevels[k];
  const int64_t amp = mix * tone_.Volume / (kLevelDivisor * 70);
  // The first and last frames come out as zero. The 50 ms minimum, 2400 frames, keeps the two
  // 480-frame ramps from overlapping.
  if (n_ < kRampFrames) return static_cast<int16_t>(n_ * amp / kRampFrames);
  if (r_ < kRampFrames) return static_cast<int16_t>(r_ * amp / kRampFrames);
  return static_cast<int16_t>(amp);
}

void ToneSynth::Advance() {
  // The table peaks at 19999, so truncation keeps dev_ within -19..19 and even a 20 Hz tone still
  // moves forward.
  if (tone_.Vibrato) dev_ = table_[vibratoIndex_] * kVibratoDepth / kPeak;
  for (size_t k = 0; k < kHarmonics.size(); ++k) {
    Step(acc_[k], index_[k], kHarmonics[k] * (tone_.Frequency + dev_));
  }
  Step(vibratoAcc_, vibratoIndex_, kVibratoRate);
  ++n_;
  --r_;
}

}  // namespace vekta

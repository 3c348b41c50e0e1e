// The bell's tone, computed with integers from a 360-entry sine table: three oscillators at 1, 2
// and 5 times the pitch with a 75 Hz vibrato, faded in and out over 10 ms, mono at 48000 Hz.
#pragma once

#include <array>
#include <cstdint>

namespace vekta {

inline constexpr int kToneRate = 48000;
inline constexpr int kFramesPerMs = kToneRate / 1000;

// One table step per degree, each sampled half a degree behind, at a peak of 20000.
const std::array<int32_t, 360>& SineTable();

struct ToneRequest {
  int Frequency = 440;  // Hz
  int Ms = 100;
  int Volume = 50;  // percent
  bool Vibrato = true;
};

// Odd requests still sound: negative values count as positive, too low a pitch or too short a
// tone is raised to the least that is heard, and the volume is capped.
ToneRequest FoldedIntoRange(ToneRequest request);

class ToneSynth {
 public:
  static constexpr int kBlockFrames = 9600;     // 200 ms
  static constexpr int kMinWriteFrames = 2400;  // a short last block still plays 50 ms

  explicit ToneSynth(const ToneRequest& request);  // already folded into range

  bool Done() const { return r_ < 0; }
  // Fills kBlockFrames frames (zeros after the tone's end) and returns how many are tone.
  int FillBlock(int16_t* frames);

 private:
  int16_t Sample() const;
  void Advance();

  ToneRequest tone_;
  const std::array<int32_t, 360>& table_;
  std::array<int32_t, 3> index_{};
  std::array<int32_t, 3> acc_{};
  int32_t vibratoIndex_ = 0;
  int32_t vibratoAcc_ = 0;
  int32_t dev_ = 0;
  int32_t n_ = 0;
  int32_t r_;
};

}  // namespace vekta

// The tone's integer synthesis: the table, the envelope, the level and how odd requests fold.
#include "sound/bell_tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vekta {
namespace {

// Folds the request first, then joins the blocks into one tone. FillBlock returns how many frames
// of the block are tone, and only those are kept, so the result has the tone's exact length
// without the zeros that pad the last block.
std::vector<int16_t> Synthesise(const ToneRequest& request) {
  ToneSynth synth(FoldedIntoRange(request));
  std::vector<int16_t> frames;
  std::vector<int16_t> block(ToneSynth::kBlockFrames);
  while (!synth.Done()) {
    const int tone = synth.FillBlock(block.data());
    frames.insert(frames.end(), block.begin(), block.begin() + tone);
  }
  return frames;
}

// The entries fit 20000 * sin(i - 0.5 degrees), rounded: entry 0 is -174.5, stored as -175, and
// entries 90 and 91 lie on either side of the crest, so the table peaks at 19999 and not at 20000.
TEST(BellTone, SineTableSamplesHalfADegreeBehind) {
  const auto& table = SineTable();
  EXPECT_EQ(table[0], -175);
  EXPECT_EQ(table[1], 175);
  EXPECT_EQ(table[90], 19999);
  EXPECT_EQ(table[91], 19999);
  EXPECT_EQ(table[180], 175);
  EXPECT_EQ(table[270], -19999);
  EXPECT_EQ(*std::max_element(table.begin(), table.end()), 19999);
}

TEST(BellTone, TheBellsToneIsOneBlockFadedInAndOut) {
  ToneSynth synth({440, 100, 100, true});
  // Filled with ones, so the zeros expected after frame 4799 must have been written by FillBlock.
  std::vector<int16_t> block(ToneSynth::kBlockFrames, 1);
  ASSERT_EQ(synth.FillBlock(block.data()), 4800);
  EXPECT_TRUE(synth.Done());
  EXPECT_EQ(block[0], 0);
  EXPECT_EQ(block[4799], 0) << "the last tone sample";
  EXPECT_TRUE(std::all_of(block.begin() + 4800, block.end(), [](int16_t s) { return s == 0; }));
  constexpr int kPeak = 30400;
  // Both ends are held under the same ramp, the second one read backwards from frame 4799. At n =
  // 240 the limit is 15200, plus 1 for rounding.
  for (int n = 0; n < 480; ++n) {
    EXPECT_LE(std::abs(block[n]), n * kPeak / 480 + 1) << "fade-in at frame " << n;
    EXPECT_LE(std::abs(block[4799 - n]), n * kPeak / 480 + 1) << "fade-out " << n << " from end";
  }
  int peak = 0;
  for (int16_t s : block) peak = std::max(peak, std::abs(int{s}));
  EXPECT_LE(peak, kPeak);
  EXPECT_GE(peak, 25000) << "three oscillators at full volume";
}

TEST(BellTone, LoudnessScalesWithVolume) {
  auto peakAt = [](int volume) {
    int peak = 0;
    for (int16_t s : Synthesise({440, 100, volume, true})) peak = std::max(peak, std::abs(int{s}));
    return peak;
  };
  EXPECT_EQ(peakAt(0), 0);
  // Doubling the peak at half volume doubles its rounding error too, hence the tolerance.
  EXPECT_NEAR(peakAt(50) * 2, peakAt(100), 4);
}

TEST(BellTone, OddRequestsFoldIntoRange) {
  struct Case {
    ToneRequest asked;
    ToneRequest played;
  };
  // Signs are dropped, not cut to zero: volume -30 plays as 30. Frequency is at least 20, length
  // at least 50 ms and volume at most 100.
  const Case cases[] = {
      {{440, 20, 50, true}, {440, 50, 50, true}},
      {{5, 100, 50, true}, {20, 100, 50, true}},
      {{440, 100, -30, true}, {440, 100, 30, true}},
      {{-440, -100, 50, false}, {440, 100, 50, false}},
      {{440, 100, 150, true}, {440, 100, 100, true}},
      {{440, 49, 50, true}, {440, 50, 50, true}},
  };
  for (const Case& c : cases) {
    const ToneRequest folded = FoldedIntoRange(c.asked);
    EXPECT_EQ(folded.Frequency, c.played.Frequency);
    EXPECT_EQ(folded.Ms, c.played.Ms);
    EXPECT_EQ(folded.Volume, c.played.Volume);
    EXPECT_EQ(Synthesise(c.asked), Synthesise(c.played))
        << c.asked.Frequency << " Hz " << c.asked.Ms << " ms volume " << c.asked.Volume;
  }
  EXPECT_EQ(Synthesise({440, 20, 50, true}).size(), 2400u) << "a 20 ms request plays 50 ms";
}

TEST(BellTone, ALongToneSpansBlocksWithoutASeam) {
  ToneSynth synth({440, 450, 50, true});
  std::vector<int16_t> block(ToneSynth::kBlockFrames);
  // 450 ms are 21600 frames: two full blocks, then 2400.
  EXPECT_EQ(synth.FillBlock(block.data()), 9600);
  EXPECT_EQ(synth.FillBlock(block.data()), 9600);
  EXPECT_EQ(synth.FillBlock(block.data()), 2400);
  EXPECT_TRUE(synth.Done());
  EXPECT_EQ(block[2399], 0);
}

TEST(BellTone, VibratoBendsThePitch) {
  // Both tones have 4800 frames, so they can differ only in their samples, not in length.
  EXPECT_NE(Synthesise({440, 100, 50, true}), Synthesise({440, 100, 50, false}));
}

}  // namespace
}  // namespace vekta

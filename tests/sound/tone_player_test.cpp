// One tone through a device whose calls can fail: what is opened, written, recovered and closed.
#include "sound/tone_player.h"

#include <gtest/gtest.h>

#include "tests/sound/sound_fakes.h"

namespace vekta {
namespace {

constexpr ToneRequest kBell{440, 100, 50, true};
constexpr ToneRequest kLong{440, 500, 50, true};  // three blocks: 9600, 9600 and 4800 frames
constexpr int kBroken = -32;                      // the library's broken-pipe error

TEST(TonePlayer, WithoutADeviceItIsSilent) {
  EXPECT_EQ(PlayTone(nullptr, kBell), 0);
}

TEST(TonePlayer, TheBellsToneIsOneWriteThenDrainAndClose) {
  RecordingDevice device;
  EXPECT_EQ(PlayTone(&device, kBell), 1);
  ASSERT_EQ(device.Writes.size(), 1u);
  // 100 ms are 4800 frames: only the tone is written, not the whole block of 9600.
  EXPECT_EQ(device.Writes[0].size(), 4800u);
  EXPECT_EQ(device.Drains, 1);
  EXPECT_EQ(device.Closes, 1);
}

TEST(TonePlayer, AShortLastBlockStillWritesFiftyMilliseconds) {
  RecordingDevice device;
  PlayTone(&device, {440, 210, 50, true});  // 10080 frames: 9600, then 480 of tone
  ASSERT_EQ(device.Writes.size(), 2u);
  // The 480 frames of tone last only 10 ms, so the write is stretched to 2400 frames, which is 50
  // ms.
  EXPECT_EQ(device.Writes[1].size(), 2400u);
  // Frame 480 is the first after the tone, where FillBlock has put zeros.
  EXPECT_EQ(device.Writes[1][480], 0) << "zeros after the tone";
}

TEST(TonePlayer, AFailedOpenOrConfigurationPlaysNothing) {
  RecordingDevice refusesOpen;
  refusesOpen.OpenResult = -2;
  EXPECT_EQ(PlayTone(&refusesOpen, kBell), 0);
  EXPECT_EQ(refusesOpen.Closes, 0) << "nothing was opened";
  EXPECT_TRUE(refusesOpen.Writes.empty());

  RecordingDevice refusesConfiguration;
  refusesConfiguration.ConfigureResult = -22;
  EXPECT_EQ(PlayTone(&refusesConfiguration, kBell), 0);
  // Once open, the device must be closed even if it can't be configured, but with nothing written
  // there is nothing to drain.
  EXPECT_EQ(refusesConfiguration.Closes, 1);
  EXPECT_EQ(refusesConfiguration.Drains, 0);
  EXPECT_TRUE(refusesConfiguration.Writes.empty());
}

TEST(TonePlayer, AFailedWriteIsRecoveredOnceAndNotRepeated) {
  RecordingDevice device;
  // Only the first write fails; the later ones take everything. Recovery succeeds, so playing goes
  // on with the second block, and the first is lost. A repeat would make four writes.
  device.WriteResults = {kBroken};
  EXPECT_EQ(PlayTone(&device, kLong), 1);
  EXPECT_EQ(device.Recovered, std::vector<int>{kBroken});
  ASSERT_EQ(device.Writes.size(), 3u) << "the failed block is not written again";
  EXPECT_EQ(device.Writes[2].size(), 4800u);
  EXPECT_EQ(device.Closes, 1);
}

TEST(TonePlayer, WhenRecoveryFailsTheRestOfTheToneIsAbandoned) {
  RecordingDevice device;
  // The first block is taken whole, the second fails and so does recovery, so the third is never
  // written. Drain and close still follow.
  device.WriteResults = {9600, kBroken};
  device.RecoverResult = kBroken;
  // So 1 does not mean that the whole tone was heard.
  EXPECT_EQ(PlayTone(&device, kLong), 1) << "the device did open";
  EXPECT_EQ(device.Writes.size(), 2u);
  EXPECT_EQ(device.Recovered.size(), 1u);
  EXPECT_EQ(device.Drains, 1);
  EXPECT_EQ(device.Closes, 1);
}

}  // namespace
}  // namespace vekta

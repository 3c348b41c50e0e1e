// The bell through the real sound library: a private configuration points the default device at
// the library's file plugin, so the tone lands in a file to be compared with the synthesis.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "sound/bell_tone.h"
#include "sound/sound_library.h"
#include "sound/tone_player.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;

class AlsaFile : public ::testing::Test {
 protected:
  // The library reads its configuration once, at its first device: set it before.
  static void SetUpTestSuite() {
    // mkdtemp writes the final name over the six X's, so the pattern must be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/vekta-bell-XXXXXX";
    dir_ = mkdtemp(pattern);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // library reads it. The system configuration is included first; the "!" then replaces its
    // default device, and the null slave throws the sound away, so no sound card is needed.
    std::ofstream(dir_ / "asound.conf") << "</usr/share/alsa/alsa.conf>\n"
                                        << "pcm.!default { type file; slave.pcm \"null\"; file \""
                                        << (dir_ / "bell.raw").string() << "\"; format \"raw\" }\n";
    setenv("ALSA_CONFIG_PATH", (dir_ / "asound.conf").c_str(), 1);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override {
    if (!library_.Load()) GTEST_SKIP() << "no sound library on this machine";
  }

  std::vector<int16_t> Played(const ToneRequest& request) {
    LibraryTonePlayer player(library_);
    EXPECT_EQ(player.Play(request), 1);
    std::ifstream in(dir_ / "bell.raw", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // A missing file gives no bytes and so no frames, which the size checks in the tests then
    // catch.
    std::vector<int16_t> frames(bytes.size() / 2);
    for (size_t i = 0; i < frames.size(); ++i) {
      // The low byte comes first. Without the cast to unsigned, a signed char would spread its
      // sign over the high byte: AF 00 is 175, but would come out as -81.
      frames[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                       static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    }
    return frames;
  }

  static inline fs::path dir_;
  SoundLibrary library_;
};

TEST_F(AlsaFile, TheBellsToneIsWhatTheSynthesisMakes) {
  const ToneRequest bell{440, 100, 100, true};
  const std::vector<int16_t> played = Played(bell);
  ASSERT_EQ(played.size(), 4800u) << "100 ms at 48000 frames a second";

  // FillBlock fills a whole block, zeros included, so the buffer needs kBlockFrames even for a
  // tone of 4800 frames. The cut afterwards drops the zeros, which are not played.
  std::vector<int16_t> expected(ToneSynth::kBlockFrames);
  ToneSynth(bell).FillBlock(expected.data());
  expected.resize(4800);
  EXPECT_EQ(played, expected);

  EXPECT_EQ(played.front(), 0);
  EXPECT_EQ(played.back(), 0) << "the last tone sample";
  for (int n = 1; n < 480; ++n) {
    EXPECT_LE(std::abs(played[n]), n * 30400 / 480 + 1) << "fade-in at frame " << n;
  }
  const auto [low, high] = std::minmax_element(played.begin(), played.end());
  EXPECT_GE(*low, -30400);
  EXPECT_LE(*high, 30400);
  EXPECT_GE(*high, 25000);
}

TEST_F(AlsaFile, AShortToneStillPlaysFiftyMilliseconds) {
  // 50 ms at 48 frames a millisecond is 2400 frames.
  EXPECT_EQ(Played({440, 20, 50, true}).size(), 2400u);
}

}  // namespace
}  // namespace vekta

// The receive pipeline skips a stage for a byte the stage says it would hand on unchanged. That is
// only sound if the stage is right: feeding such a byte must give back exactly that byte and
// leave the stage as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <tuple>

#include "tests/datapath/vt_rig.h"
#include "tests/graphics/vekta_rig.h"

namespace vekta {
namespace {

std::string RandomStream(std::mt19937& random, size_t length) {
  const std::string favourites = "\x1b\x10\r\n[;?0123456789HJmr?L- ,";
  std::string bytes;
  for (size_t i = 0; i < length; ++i) {
    bytes += random() % 3 ? favourites[random() % favourites.size()] : static_cast<char>(random());
  }
  return bytes;
}

template <typename Stage, typename StateOf>
void ExpectSkipsAreSound(Stage& stage, StateOf stateOf) {
  std::mt19937 random(99);
  int skipped = 0;
  for (char c : RandomStream(random, 20000)) {
    const auto byte = static_cast<uint8_t>(c);
    if (!stage.PassesUnchanged(byte)) {
      stage.Feed(byte);
      continue;
    }
    ++skipped;
    const auto before = stateOf();
    ASSERT_EQ(stage.Feed(byte), std::string(1, c));
    ASSERT_EQ(stateOf(), before);
  }
  EXPECT_GT(skipped, 1000);
}

TEST(StageSkip, TheEscapeInterpreterSaysTruly) {
  testing::VtRig rig;
  rig.Rings->Listening = false;  // no board takes the replies
  VtInterpreter& vt = rig.Vt;
  ExpectSkipsAreSound(
      vt, [&] { return std::make_pair(vt.InEscape(), std::string(vt.EscapeBuffer())); });
}

// The pipeline also lets the escape interpreter take in a run of bytes at once: only bytes that
// feeding one at a time would take in silently, up to the sequence's length limit; a rendition
// it ends must leave the same pen. A twin fed
// byte by byte must agree on every byte and every state.
TEST(StageSkip, TheEscapeInterpreterAbsorbsOnlyWhatItWouldTakeInSilently) {
  std::mt19937 random(7);
  std::string stream = RandomStream(random, 20000);
  for (const size_t digits : {VtInterpreter::kMaxSequence - 4, VtInterpreter::kMaxSequence - 3,
                              VtInterpreter::kMaxSequence - 2, VtInterpreter::kMaxSequence}) {
    stream += "\x1b[" + std::string(digits, '1') + "mx\x1b[" + std::string(digits, ';') + "Hy";
  }
  stream += "\x1b[1;?4mz\x1b[?m";  // renditions that fail
  testing::VtRig absorbing, feeding;
  absorbing.Rings->Listening = feeding.Rings->Listening = false;
  auto state = [](const testing::VtRig& rig) {
    return std::make_tuple(rig.Vt.InEscape(), std::string(rig.Vt.EscapeBuffer()),
                           rig.Screen.CurrentPen());
  };
  const std::span bytes(reinterpret_cast<const uint8_t*>(stream.data()), stream.size());
  size_t absorbed = 0;
  for (size_t at = 0; at < bytes.size();) {
    const size_t n = absorbing.Vt.Absorb(bytes.subspan(at));
    absorbed += n;
    for (const uint8_t byte : bytes.subspan(at, n)) ASSERT_EQ(feeding.Vt.Feed(byte), "") << at;
    if (n == 0) {
      const std::string handed(absorbing.Vt.Feed(bytes[at]));
      ASSERT_EQ(feeding.Vt.Feed(bytes[at]), handed) << at;
    }
    at += std::max<size_t>(n, 1);
    ASSERT_EQ(state(absorbing), state(feeding)) << at;
  }
  EXPECT_GT(absorbed, 1000u);
  EXPECT_EQ(absorbing.Screen.CursorRow(), feeding.Screen.CursorRow());
}

TEST(StageSkip, TheCommandInterpreterSaysTruly) {
  testing::VektaRig rig;
  rig.Rings->Listening = false;  // no board takes the replies
  VektaInterpreter& vekta = rig.Vekta;
  ExpectSkipsAreSound(vekta, [&] {
    return std::make_tuple(vekta.InCommand(), vekta.SwallowLF(),
                           std::string(vekta.CommandBuffer()));
  });
  // Between strings an LF right after the ending CR is still the stage's business.
  vekta.Feed(0x10);
  vekta.Feed('?');
  vekta.Feed('\r');
  EXPECT_FALSE(vekta.PassesUnchanged('\n'));
  EXPECT_EQ(vekta.Feed('\n'), "");
  EXPECT_TRUE(vekta.PassesUnchanged('\n'));
}

}  // namespace
}  // namespace vekta

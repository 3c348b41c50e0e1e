// The receive pipeline skips a stage for a byte the stage says it would hand on unchanged. That is
// only sound if the stage is right: feeding such a byte must give back exactly that byte and
// leave the stage as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>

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

// The demo board's GRAPHICS against the terminal's own graphics-command interpreter.
#include <gtest/gtest.h>

#include "tests/graphics/vekta_rig.h"
#include "tools/demo_board/graphics_demo.h"

namespace vekta {
namespace {

TEST(DemoBoardGraphics, ReadsTheLayerSizeReply) {
  const struct {
    std::string_view Reply;
    std::optional<std::pair<int, int>> Size;
  } cases[] = {
      {"640, 384", std::pair(640, 384)},
      {"1000, 7", std::pair(1000, 7)},
      {"640,384", std::nullopt},
      {"640, ", std::nullopt},
      {"0, 384", std::nullopt},
      {"640, 384x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<LayerSize> size = ParseLayerSize(c.Reply);
    ASSERT_EQ(size.has_value(), c.Size.has_value()) << c.Reply;
    if (size) {
      EXPECT_EQ(std::pair(size->Width, size->Height), *c.Size) << c.Reply;
    }
  }
}

// A command the terminal refuses would come out as text on the screen.
TEST(DemoBoardGraphics, EveryCommandOfThePictureIsAccepted) {
  for (const auto& [cols, rows] : {std::pair(80, 24), std::pair(40, 12), std::pair(132, 50)}) {
    testing::VektaRig rig(cols, rows);
    const LayerSize layer{rig.Graphics.Width(), rig.Graphics.Height()};
    EXPECT_EQ(rig.Feed(GraphicsPicture(layer)), "") << cols << "x" << rows;
    EXPECT_TRUE(rig.Graphics.Visible());
  }
}

}  // namespace
}  // namespace vekta

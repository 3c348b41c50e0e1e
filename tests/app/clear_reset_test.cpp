/*
 * Checks that clearing one part of a terminal leaves a neighbouring part alone. The fixture puts
 * content in the text, the graphics and the receive ring before each test, so a test can clear one
 * entry and look both at it and at something that has to stay.
 */
#include "app/clear_reset.h"

#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace vekta {
namespace {

struct ClearResetTest : ::testing::Test {
  ClearResetTest() {
    // Leaves the cursor at row 2, column 6, one past the five letters of world; both count from 1.
    T().ReceiveAll("hello\r\nworld");
    T().Graphics.SetColour(3, 4, 0x00FF00);
    T().Graphics.Show();
    T().RxRing.Push('x');
  }
  Terminal& T() { return *t.T; }

  testing::TestTerminal t;
};

TEST_F(ClearResetTest, GraphicsLayerBecomesBlackAndHidden) {
  ClearReset(T(), ClearResetEntry::GraphicsLayer);
  EXPECT_FALSE(T().Graphics.Visible());
  EXPECT_EQ(T().Graphics.ColourAt(3, 4), 0u);
  EXPECT_EQ(t.Text().substr(0, 12), "hello\nworld\n") << "the text stays";
}

TEST_F(ClearResetTest, TextLayerIsClearedAndTheCursorStays) {
  ClearReset(T(), ClearResetEntry::TextLayer);
  EXPECT_EQ(t.Text(), std::string(24, '\n'));
  EXPECT_EQ(T().TextPixels.PixelAt(1, 1), 0xFF000000u);
  EXPECT_EQ(T().Screen.CursorRow(), 2);
  EXPECT_EQ(T().Screen.CursorCol(), 6);
  EXPECT_TRUE(T().Graphics.Visible()) << "the graphics stay";
}

TEST_F(ClearResetTest, RingBufferDropsWhatIsNotShownYet) {
  ClearReset(T(), ClearResetEntry::RingBuffer);
  EXPECT_TRUE(T().RxRing.Empty());
  EXPECT_EQ(t.Text().substr(0, 12), "hello\nworld\n");
}

}  // namespace
}  // namespace vekta

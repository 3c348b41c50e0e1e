// The Enter wait on a fake clock: each pump is 10 ms and may deliver an event; the platform's
// key state is scripted or unknown.
#include "input/enter_release.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/support/core_fakes.h"

namespace vekta {
namespace {

class EnterReleaseTest : public ::testing::Test {
 protected:
  EnterReleaseTest() { enter.Pressed(); }

  // Waits with onPump run at every pump; the time the wait took.
  int64_t Wait(std::function<void(int pass)> onPump = {}) {
    const int64_t start = time.Now();
    int pass = 0;
    result = enter.Wait(
        [&] {
          time.Advance(10);
          if (onPump) onPump(++pass);
          ++pumps;
        },
        [this] { return platform; });
    return time.Now() - start;
  }

  testing::FakeClock time;
  EnterRelease enter{time.AsClock()};
  std::optional<bool> platform;  // unknown, as under Wayland or offscreen
  int pumps = 0;
  bool result = false;
};

TEST_F(EnterReleaseTest, PumpsOnceWhenTheKeyIsAlreadyUp) {
  enter.Released();
  EXPECT_EQ(Wait(), 10);
  EXPECT_EQ(pumps, 1);
  EXPECT_TRUE(result);
}

TEST_F(EnterReleaseTest, WaitsForTheReleaseEvent) {
  EXPECT_EQ(Wait([this](int pass) {
              if (pass == 5) enter.Released();
            }),
            50);
  EXPECT_TRUE(result);
}

// The release went to a modal box or another window and never comes: the wait is capped.
TEST_F(EnterReleaseTest, ALostReleaseEndsTheWaitAfterOneSecond) {
  const int64_t took = Wait();
  EXPECT_GE(took, EnterRelease::kMaxWaitMs);
  EXPECT_LE(took, EnterRelease::kMaxWaitMs + 10);
  EXPECT_TRUE(result);
}

TEST_F(EnterReleaseTest, AModalBoxCountsAsTheReleaseWhereThePlatformCannotTell) {
  EXPECT_EQ(Wait([this](int pass) {
              if (pass == 2) enter.ReleaseMayBeLost();
            }),
            20);
  EXPECT_FALSE(enter.Down());
}

TEST_F(EnterReleaseTest, ANewPressForgetsAnEarlierModalBox) {
  enter.ReleaseMayBeLost();
  enter.Pressed();
  EXPECT_EQ(Wait([this](int pass) {
              if (pass == 3) enter.Released();
            }),
            30);
}

// Where the platform can tell, its key state decides, both over a lost release and over a
// modal box that opened while the key is still held.
TEST_F(EnterReleaseTest, ThePlatformsKeyStateDecidesWhereItCanTell) {
  platform = false;
  EXPECT_EQ(Wait(), 10);
  EXPECT_FALSE(enter.Down());

  enter.Pressed();
  platform = true;
  EXPECT_EQ(Wait([this](int pass) {
              if (pass == 1) enter.ReleaseMayBeLost();
              if (pass == 4) platform = false;
            }),
            40);
}

TEST_F(EnterReleaseTest, TheProgramEndingEndsTheWaitAndEveryLaterOne) {
  EXPECT_EQ(Wait([this](int pass) {
              if (pass == 3) enter.ProgramEnding();
            }),
            30);
  EXPECT_FALSE(result);
  pumps = 0;
  enter.Released();
  EXPECT_EQ(Wait(), 0);
  EXPECT_EQ(pumps, 0);
  EXPECT_FALSE(result);
}

}  // namespace
}  // namespace vekta

// The volume keys' notice and their effect on the bell's requests.
#include "sound/volume_notice.h"

#include <gtest/gtest.h>

#include "sound/bell_requests.h"

namespace vekta {
namespace {

// One mark stands for 5, rounded down: 52 / 5 gives 10 marks, the same as 50. A volume below zero
// shows an empty bar.
TEST(VolumeNotice, ABarOfTwentyMarksOnePerStep) {
  struct Case {
    int volume;
    const char* bar;
  };
  const Case cases[] = {
      {0, "--------------------"},   {5, "|-------------------"},  {50, "||||||||||----------"},
      {100, "||||||||||||||||||||"}, {52, "||||||||||----------"}, {-5, "--------------------"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VolumeNoticeText(c.volume), std::string("BELL volume:\n") + c.bar) << c.volume;
  }
}

// The argument counts steps, not percent. From 97 one step up would be 102 and stops at 100; from
// 3 one step down would be -2 and stops at 0.
TEST(VolumeNotice, VolumeKeysStepByFiveWithinRangeAndRingOnce) {
  struct Case {
    int from;
    int steps;
    int to;
  };
  const Case cases[] = {{50, 1, 55},   {50, -1, 45}, {0, -1, 0},
                        {100, 1, 100}, {3, -1, 0},   {97, 1, 100}};
  for (const Case& c : cases) {
    BellRequests bells;
    bells.SetVolume(c.from);
    // Seven requests wait first, so a count of 1 shows that the step replaced them instead of
    // adding to them.
    for (int i = 0; i < 7; ++i) bells.Request();
    bells.StepVolume(c.steps);
    EXPECT_EQ(bells.Volume(), c.to) << c.from << " by " << c.steps;
    EXPECT_EQ(bells.Pending(), 1) << "one test tone, whatever waited";
  }
}

}  // namespace
}  // namespace vekta

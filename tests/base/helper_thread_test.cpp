#include "base/helper_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace vekta {
namespace {

// Each call hands the helper a slower half than its own: the call must still return only once
// the helper's half is done, and the helper must take the next call's work as well.
TEST(HelperThread, ReturnsWhenBothHalvesAreDone) {
  HelperThread helper;
  std::vector<int> theirs, ours;
  for (int call = 1; call <= 50; ++call) {
    helper.RunBeside(
        [&] {
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          theirs.push_back(call);
        },
        [&] { ours.push_back(call); });
    ASSERT_EQ(theirs.size(), static_cast<size_t>(call));
    EXPECT_EQ(theirs.back(), call);
  }
  EXPECT_EQ(ours.size(), 50u);
}

TEST(HelperThread, CanBeDestroyedUnusedOrAfterUse) {
  { HelperThread unused; }
  HelperThread used;
  int done = 0;
  used.RunBeside([&] { ++done; }, [] {});
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace vekta

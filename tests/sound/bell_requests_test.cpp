/*
 * Checks that bell requests stop piling up at a limit and are taken one at a time, and that a
 * later cap lowers the count without raising it.
 */
#include "sound/bell_requests.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

TEST(BellRequests, ABurstRingsABoundedNumberOfTimesAndEachIsTakenOnce) {
  BellRequests bells;
  for (int i = 0; i < 20; ++i) bells.Request();
  EXPECT_EQ(bells.Pending(), BellRequests::kMaxPending);
  int taken = 0;
  while (bells.Take()) ++taken;
  EXPECT_EQ(taken, BellRequests::kMaxPending);
  EXPECT_EQ(bells.Pending(), 0);
  EXPECT_FALSE(bells.Take()) << "never below zero";
}

TEST(BellRequests, CappingCutsOnlyWhatIsAboveTheCap) {
  BellRequests bells;
  for (int i = 0; i < 10; ++i) bells.Request();
  bells.CapPending(4);
  EXPECT_EQ(bells.Pending(), 4);
  bells.Take();
  // Three are left, already under the cap of 4, so this call must change nothing.
  bells.CapPending(4);
  EXPECT_EQ(bells.Pending(), 3);
}

}  // namespace
}  // namespace vekta

#include "base/helper_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace vekta {

namespace {

// Pieces that take a little while each, so that the helper, once awake, takes some of them.
void TakePieces(std::atomic<int>& next, std::vector<std::atomic<int>>& taken) {
  for (int piece; (piece = next.fetch_add(1)) < static_cast<int>(taken.size());) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    ++taken[piece];
  }
}

// Every piece is taken exactly once and done when the call returns, whether or not the helper
// woke in time to take any; the helper keeps taking part in later calls.
TEST(HelperThread, EveryPieceIsDoneOnceBeforeTheCallReturns) {
  HelperThread helper;
  for (int call = 0; call < 30; ++call) {
    std::atomic<int> next{0};
    std::vector<std::atomic<int>> taken(40);
    helper.Share([&] { TakePieces(next, taken); });
    for (int piece = 0; piece < 40; ++piece) {
      ASSERT_EQ(taken[piece].load(), 1) << "call " << call << ", piece " << piece;
    }
  }
}

TEST(HelperThread, CanBeDestroyedUnusedOrAfterUse) {
  { HelperThread unused; }
  HelperThread used;
  std::atomic<int> runs{0};
  used.Share([&] { ++runs; });
  EXPECT_GE(runs.load(), 1);
}

}  // namespace
}  // namespace vekta

#include "app/paint_pacer.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

// The wait after a paint grows with what the paint cost, up to a cap, so that a flood on a large
// screen spends most of its time on the bytes while a cheap paint goes out on the next beat.
TEST(PaintPacer, TheNextPaintWaitsAsLongAsTheLastOneCostUpToACap) {
  struct Case {
    int64_t costMs;
    int64_t waitMs;
  };
  const Case cases[] = {{0, 0}, {1, 4}, {10, 40}, {25, 100}, {60, 100}, {400, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.costMs);
    PaintPacer pacer;
    EXPECT_TRUE(pacer.Due(0)) << "nothing painted yet";
    pacer.Painted(1'000, 1'000 + c.costMs);
    const int64_t end = 1'000 + c.costMs;
    EXPECT_FALSE(pacer.Due(end + c.waitMs - 1));
    EXPECT_TRUE(pacer.Due(end + c.waitMs));
  }
}

}  // namespace
}  // namespace vekta

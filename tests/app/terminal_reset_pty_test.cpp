// The reset with the worker running against a pseudo-terminal: it keeps away from the rings for
// the reset, which empties them, and the link stays up.
#include <gtest/gtest.h>

#include <chrono>

#include "app/terminal.h"
#include "tests/support/core_fakes.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/wait_for.h"

namespace vekta {
namespace {

TEST(TerminalResetOnline, DiscardsWhatArrivedAndTakesWhatComesAfter) {
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.Ok());
  testing::BlockRasterizer glyphs;
  int pumps = 0;
  auto t = std::make_unique<Terminal>(
      SteadyClockMs, [&] { ++pumps; }, glyphs);
  t->ApplyGeometry({80, 24, 8, 16});
  t->Worker.Start();
  t->Port.OpenPort(pty.Path, 115200, 8, 0, 1);
  ASSERT_TRUE(t->Link.Online());
  ASSERT_TRUE(pty.Write("received before the reset"));
  ASSERT_TRUE(testing::WaitFor([&] { return t->RxRing.Pending() == 25; }));

  const auto start = std::chrono::steady_clock::now();
  t->Reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300))
      << "the worker's passes ended the wait, not its bound";
  EXPECT_EQ(t->Link.CycleCountdown.load(), 0);
  EXPECT_GT(pumps, 0) << "the window was kept alive meanwhile";
  EXPECT_TRUE(t->RxRing.Empty());
  EXPECT_TRUE(t->TxRing.Empty());
  EXPECT_TRUE(t->Link.Online());

  ASSERT_TRUE(pty.Write("after"));
  EXPECT_TRUE(testing::WaitFor([&] { return t->RxRing.Pending() == 5; }))
      << "the worker runs again";
  ASSERT_TRUE(t->Rings.TxPut("typed"));
  EXPECT_EQ(pty.Read(5), "typed");
  t->Port.ClosePort();
}

}  // namespace
}  // namespace vekta

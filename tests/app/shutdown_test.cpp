/*
 * Runs the program's shutdown against a fake clock and recorded steps. The fixture starts with
 * logging, link and trace all active; each step notes its name and some check what must already
 * have happened. Time moves only when Shutdown pumps events, so waits and fades can be measured
 * exactly without real delays.
 */
#include "app/shutdown.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/screen_rig.h"

namespace vekta {
namespace {

// The end of the program on a fake clock; every pass of the event pump takes a millisecond.
struct ShutdownTest : ::testing::Test {
  ShutdownTest() {
    steps.WriteSettings = [this] {
      // What is saved must not include the session's logging, link or trace.
      EXPECT_FALSE(screen.Logging());
      EXPECT_EQ(link.LinkState.load(), kOffline);
      EXPECT_EQ(trace.Mode(), kDiagnosticsOff);
      Record("settings");
    };
    steps.CloseLog = [this] { Record("log"); };
    steps.ClosePort = [this] {
      // The order around this flag matters in both directions: it is still false while the port
      // closes and already true when the fade begins.
      EXPECT_FALSE(link.AppQuitting) << "the worker still runs while the port closes";
      Record("port");
    };
    steps.SetWindowAlpha = [this](int alpha) {
      EXPECT_TRUE(link.AppQuitting);
      alphas.push_back(alpha);
      stepTimes.push_back(time.Now());
    };
    steps.UnloadSoundLibrary = [this] { Record("sound"); };
    steps.Sleep = [this](int ms) { Record("sleep " + std::to_string(ms)); };
    // These three are switched on so that the checks in WriteSettings can fail if the shutdown
    // does not end them first.
    screen.StartLogging(log);
    link.LinkState = kOnline;
    trace.SetMode(kDiagnosticsCodes);
  }
  void Record(const std::string& step) { order += (order.empty() ? "" : ", ") + step; }
  void Pump() {
    ++pumps;
    time.Advance(1);
    if (onPump) onPump();
  }

  testing::FakeClock time;
  SerialLink link{time.Now()};
  std::ostringstream traceText;
  DiagnosticTrace trace{traceText};
  testing::ScreenRig rig;
  TextScreen& screen = rig.Screen;
  testing::NullLog log;
  BellRequests bells;
  ShutdownSteps steps;
  std::string order;
  std::vector<int> alphas;
  std::vector<int64_t> stepTimes;
  int pumps = 0;
  std::function<void()> onPump;
  // Members are built in the order they are declared, so this comes last, after everything it
  // refers to.
  Shutdown shutdown{{screen, link, trace, bells}, time.AsClock(), [this] { Pump(); }};
};

TEST_F(ShutdownTest, StepsRunInOrderAndTheWindowFadesOutInTwentyTwoSteps) {
  shutdown.Run(steps, 255);
  EXPECT_EQ(order, "settings, log, port, sound, sleep 100");
  EXPECT_TRUE(link.AppQuitting);
  ASSERT_EQ(alphas.size(), 22u);
  // Each step takes off 12: 255 - 12 = 243 first, and after 21 steps 255 - 252 = 3. One more would
  // go below zero, so the last is held at 0.
  EXPECT_EQ(alphas.front(), 243);
  EXPECT_EQ(alphas[20], 3);
  EXPECT_EQ(alphas.back(), 0);
  for (size_t i = 1; i < stepTimes.size(); ++i) EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 16);
}

TEST_F(ShutdownTest, AWindowNeverShownDoesNotFade) {
  shutdown.Run(steps, 0);
  EXPECT_TRUE(alphas.empty());
  EXPECT_EQ(pumps, 0) << "nothing to wait for";
}

TEST_F(ShutdownTest, PendingBellsMayFinishForASecondAtMost) {
  bells.Request();
  bells.Request();
  onPump = [this] {
    // The hook runs after the count goes up, so both bells are taken during pass 300, and the wait
    // ends at once instead of using up its limit.
    if (pumps == 300) {  // the bell worker played them
      bells.Take();
      bells.Take();
    }
  };
  shutdown.Run(steps, 0);
  EXPECT_EQ(pumps, 300);

  bells.Request();  // a bell that never ends
  const int64_t start = time.Now();
  onPump = nullptr;
  // With the hook gone the bell is never taken and only the limit ends the wait. A pass takes one
  // millisecond, so the elapsed time can be compared exactly. The steps are all unset here, which
  // Run has to accept.
  shutdown.Run(ShutdownSteps{}, 0);
  EXPECT_EQ(time.Now() - start, Shutdown::kBellWaitMs);
}

}  // namespace
}  // namespace vekta

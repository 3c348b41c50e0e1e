#include "app/window_tick.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/fakes.h"
#include "tests/support/pass_through_stage.h"

namespace vekta {
namespace {

using testing::TestTerminal;

struct WindowTickTest : ::testing::Test {
  WindowTickTest() {
    t.T->Window.LastIdleTime = t.Time.Now();
    t.OnPump = [this] { t.Time.Advance(1); };
  }
  void Receive(const std::string& bytes) {
    for (char c : bytes) t.T->RxRing.Push(static_cast<uint8_t>(c));
  }
  void Tick(int ms = WindowTick::kIntervalMs) {
    t.T->Window.LastIdleTime = t.Time.Now();  // an idle application: no throttling
    t.W->Tick.Run();
    t.Time.Advance(ms);
  }
  std::string Sent() { return testing::TakeSent(*t.T); }
  bool Settle() {
    for (int beat = 0; beat < 200 && !t.W->Tick.Settled(); ++beat) Tick();
    return t.W->Tick.Settled();
  }
  // One beat, then on to the next as the timer would go.
  void Beat() {
    t.W->Tick.Run();
    t.Time.Advance(t.W->Tick.NextIntervalMs());
  }

  TestTerminal t;
  Terminal& term = *t.T;
  TextScreen& screen = t.T->Screen;
  testing::RecordingView& view = t.View;
};

TEST_F(WindowTickTest, NothingIsDrainedWhileATransferOwnsTheLinkOrTheScreenIsPaused) {
  Receive("rest");
  term.Transfers.XmodemSave = true;
  Tick();
  EXPECT_EQ(t.T->RxRing.Pending(), 4);
  term.Transfers.XmodemSave = false;
  term.Window.ScreenPaused = true;
  Tick();
  EXPECT_EQ(t.T->RxRing.Pending(), 4);
  term.Window.ScreenPaused = false;
  Tick();
  EXPECT_EQ(t.T->RxRing.Pending(), 0);
}

TEST_F(WindowTickTest, TheWatchRunsOutWithTheTicks) {
  t.T->Pipeline.Watch().Arm(30);
  Tick();
  EXPECT_TRUE(t.T->Pipeline.Watch().Armed());
  Tick();
  EXPECT_FALSE(t.T->Pipeline.Watch().Armed());
}

TEST_F(WindowTickTest, PaintingIsSuppressedBetweenNinetyNineAndNinetyFivePercent) {
  term.Window.ScreenPaused = true;  // keeps the fill level where the test puts it
  struct Step {
    int pending;
    bool suppressed;
  };
  const Step steps[] = {
      {259522, false}, {259523, true}, {249037, true}, {249036, false}, {259000, false}};
  for (const Step& s : steps) {
    t.T->Rings.RxFlush();
    for (int i = 0; i < s.pending; ++i) t.T->RxRing.Push('x');
    Tick();
    EXPECT_EQ(screen.PrintSuppressed, s.suppressed) << s.pending << " pending";
  }
  EXPECT_EQ(t.T->RxRing.Pending(), 259000) << "nothing is drained while paused";
}

TEST_F(WindowTickTest, FadesInAfterSixTicksInFifteenSteps) {
  for (int i = 0; i < 6; ++i) Tick();
  EXPECT_TRUE(view.Alphas.empty());
  for (int i = 0; i < 15; ++i) Tick();
  ASSERT_EQ(view.Alphas.size(), 15u);
  EXPECT_EQ(view.Alphas.front(), 17);
  EXPECT_EQ(view.Alphas.back(), 255);
  EXPECT_TRUE(view.FadeEnded);
  Tick();
  EXPECT_EQ(view.Alphas.size(), 15u);
}

TEST_F(WindowTickTest, EverySecondTickIsSkippedWhileTheApplicationIsBusy) {
  Receive(std::string(10, 'x'));
  term.Window.LastIdleTime = t.Time.Now() - 101;
  t.W->Tick.Run();  // toggle set: skipped
  EXPECT_EQ(t.T->RxRing.Pending(), 10);
  t.W->Tick.Run();
  EXPECT_EQ(t.T->RxRing.Pending(), 0);
}

TEST_F(WindowTickTest, CursorBlockBlinksAndShowsAtOnceAfterMoving) {
  // Align the clock to the start of a phase 0.
  t.Time.Advance(1000 - t.Time.Now() % 1000);
  view.Visibility.clear();
  for (int i = 0; i < 4; ++i) {
    Tick(250);
  }
  EXPECT_EQ(view.Visibility, (std::vector<bool>{true, true, false, false}))
      << "on for phases 0 and 1, off for 2 and 3";
  view.Visibility.clear();
  t.Time.Advance(600);  // into phase 2 of the next second, where the block is off
  Tick(0);
  screen.PutString("x");
  Tick(0);
  EXPECT_EQ(view.Visibility, (std::vector<bool>{false, true})) << "a move shows it at once";
  screen.CursorVisible = false;
  screen.GotoCursor(-1, -1);  // a move to where it is
  Tick(0);
  EXPECT_FALSE(view.Visibility.back());
  screen.CursorVisible = true;
  term.Transfers.Paste.Position = 3;
  screen.GotoCursor(-1, -1);  // a move to where it is
  Tick(0);
  EXPECT_FALSE(view.Visibility.back()) << "hidden while a paste runs";
}

TEST_F(WindowTickTest, CursorBlockFollowsTheCursorAndCapsState) {
  Receive(std::string(80, 'x'));
  Tick();
  ASSERT_FALSE(view.Moves.empty());
  EXPECT_EQ(view.Moves.back(), std::make_pair(79 * 8, 0))
      << "pending wrap stays on the last column";
  const size_t moves = view.Moves.size();
  Tick();
  EXPECT_EQ(view.Moves.size(), moves) << "moved only when the place changes";

  view.UpperCase = true;
  Tick();
  Tick();
  view.UpperCase = false;
  Tick();
  EXPECT_EQ(view.Colours,
            (std::vector<uint32_t>{WindowTick::kCursorGreen, WindowTick::kCursorRed}));
}

TEST_F(WindowTickTest, ScrollToTopMovesTheWholeScreenOneLinePerTick) {
  screen.SetScrollRegion(5, 10);
  screen.GotoCursor(1, 1);
  screen.PutString("top");
  screen.GotoCursor(1, 4);
  term.Window.ScrollToTopRequest = true;
  term.Keys.KeyUp(kVkNone, kShiftNone);
  Tick();
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.MirrorRowText(1), "") << "the whole screen scrolls, not the region";
  Tick();
  Tick();
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_FALSE(term.Window.ScrollToTopRequest);

  screen.GotoCursor(1, 20);
  term.Window.ScrollToTopRequest = true;
  term.Keys.KeyUp(kVkNone, kShiftNone);
  t.Time.Advance(2000);
  Tick();
  EXPECT_EQ(screen.CursorRow(), 19);
  EXPECT_FALSE(term.Window.ScrollToTopRequest) << "the key has been up too long";
}

TEST_F(WindowTickTest, NoticeAndInactiveIndicator) {
  term.Window.NoticeTimeLeft = 40;
  term.Window.Active = true;
  Tick();
  Tick();
  EXPECT_EQ(view.NoticesHidden, 0);
  Tick();
  EXPECT_EQ(view.NoticesHidden, 1);
  Tick();
  EXPECT_EQ(view.NoticesHidden, 1);

  EXPECT_TRUE(view.Indicator.empty()) << "active and no dialog: stays hidden";
  term.Window.ModalDialogOpen = true;
  Tick();
  Tick();
  term.Window.ModalDialogOpen = false;
  Tick();
  term.Window.Active = false;
  Tick();
  EXPECT_EQ(view.Indicator, (std::vector<bool>{true, false, true}));
}

// The pointer is written only when it changes: under X each write is a request that wakes the
// server, and the blink looks at it four times a second.
TEST_F(WindowTickTest, BusyPointerWhileTheWorkerIsStalled) {
  term.Link.SerialHeartbeat = t.Time.Now();
  screen.GotoCursor(-1, -1);  // a move to where it is
  Tick();
  EXPECT_FALSE(view.BusyPointer);
  EXPECT_EQ(view.PointerWrites, 0) << "the window starts with the default pointer";
  t.Time.Advance(301);
  screen.GotoCursor(-1, -1);  // a move to where it is
  Tick();
  EXPECT_TRUE(t.W->Tick.ThreadStalled());
  EXPECT_TRUE(view.BusyPointer);
  for (int phase = 0; phase < 4; ++phase) {
    t.Time.Advance(250);
    Tick();
  }
  EXPECT_EQ(view.PointerWrites, 1) << "busy through four blink phases";
  term.Link.SerialHeartbeat = t.Time.Now();
  t.Time.Advance(250);
  Tick();
  EXPECT_FALSE(view.BusyPointer);
  EXPECT_EQ(view.PointerWrites, 2);
}

// Settled after a calm second, any of these brings the tick back to its full pace at the next
// beat, and it settles again only after another calm second.
TEST_F(WindowTickTest, SettlesAfterACalmSecondAndWakesForAnythingThatMoves) {
  ASSERT_TRUE(Settle()) << "after the fade and a calm second";

  struct Stirring {
    const char* what;
    std::function<void()> happen;
  };
  const Stirring stirrings[] = {
      {"a received byte", [this] { Receive("x"); }},
      {"a notice", [this] { term.Window.NoticeTimeLeft = 45; }},
      {"an armed prompt watch", [this] { term.Pipeline.Watch().Arm(30); }},
      {"a scroll-to-top request", [this] { term.Window.ScrollToTopRequest = true; }},
      {"a stir from an input event", [this] { t.W->Tick.Stir(); }},
  };
  for (const Stirring& s : stirrings) {
    s.happen();
    Tick(WindowTick::kSettledIntervalMs);
    EXPECT_EQ(t.W->Tick.NextIntervalMs(), WindowTick::kIntervalMs) << s.what;
    Tick();
    EXPECT_EQ(t.W->Tick.NextIntervalMs(), WindowTick::kIntervalMs) << s.what << ", a beat later";
    EXPECT_TRUE(Settle()) << s.what << " settles again";
  }
}

TEST_F(WindowTickTest, BytesHeldBackByAPausedScreenLetTheTickSettle) {
  term.Window.ScreenPaused = true;
  Receive("held");
  for (int beat = 0; beat < 200; ++beat) Tick();
  EXPECT_TRUE(t.W->Tick.Settled());
  EXPECT_EQ(t.T->RxRing.Pending(), 4);
}

// Settled, the tick beats ten times a second while the status line shows tenths, then just after
// each quarter second of the blink, so that the blink and the seconds are shown on time with as
// few beats as that takes.
TEST_F(WindowTickTest, ASettledTickBeatsAsOftenAsWhatItShowsChanges) {
  struct Case {
    const char* what;
    int64_t sinceLastByteMs;
    int beatsInThreeSeconds;
    bool onTheBlink;
  };
  const Case cases[] = {
      {"tenths", 5'000, 30, false},
      {"seconds", 125'037, 12, true},
      {"over an hour", 4'000'000, 12, true},
  };
  ASSERT_TRUE(Settle());
  for (const Case& c : cases) {
    term.Link.LastRxTime = t.Time.Now() - c.sinceLastByteMs;
    term.Link.LastTxTime = t.Time.Now() - c.sinceLastByteMs - 4'321;
    Beat();  // aims at the first step
    int beats = 0;
    for (const int64_t end = t.Time.Now() + 3'000; t.Time.Now() < end; ++beats) {
      if (c.onTheBlink) {
        EXPECT_EQ(t.Time.Now() % WindowTick::kBlinkStepMs, 1) << c.what;
      }
      Beat();
    }
    EXPECT_NEAR(beats, c.beatsInThreeSeconds, 1) << c.what;
  }
}

}  // namespace
}  // namespace vekta

/*
 * Drives a receive loop by hand, one tick at a time, against a fake clock and a recording view.
 * Bytes pushed into the receive ring pass through two stages to the screen, while shared flags
 * steer transfers, pastes, scrolling and the pointer. The tests read the result from the screen,
 * the ring, the flags or the calls the view recorded. Two tests build their own loop with special
 * stages to see what happens when a stage is slow or has to wait.
 */
#include "app/receive_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fakes.h"
#include "tests/support/pass_through_stage.h"

namespace vekta {
namespace {

using testing::TestTerminal;

struct ReceiveLoopTest : ::testing::Test {
  ReceiveLoopTest() {
    t.T->Shared.LastIdleTime = t.Time.Now();
    // Lets time run while something waits and pumps events, as the fake clock moves only when it
    // is advanced.
    t.OnPump = [this] { t.Time.Advance(1); };
  }
  void Receive(const std::string& bytes) {
    for (char c : bytes) t.T->RxRing.Push(static_cast<uint8_t>(c));
  }
  // Time moves on after the tick, so the next tick sees a later moment; Tick(0) leaves the clock
  // where it is.
  void Tick(int ms = ReceiveLoop::kIntervalMs) {
    t.T->Shared.LastIdleTime = t.Time.Now();  // an idle application: no throttling
    t.T->Loop.Tick();
    t.Time.Advance(ms);
  }
  std::string Sent() { return testing::TakeSent(*t.T); }

  // Must stay ahead of the references below, which bind into it in declaration order.
  TestTerminal t;
  SharedState& shared = t.T->Shared;
  TextScreen& screen = t.T->Screen;
  testing::RecordingView& view = t.View;
};

TEST_F(ReceiveLoopTest, EnqIsAnsweredOnceOnlyOnlineAndNotPasting) {
  struct Case {
    int link;
    bool pasting;
    std::string reply;
  };
  const Case cases[] = {{kOnline, false, "\x06"}, {kOffline, false, ""}, {kOnline, true, ""}};
  for (const Case& c : cases) {
    shared.LinkState = c.link;
    shared.Paste.Position = c.pasting ? 1 : 0;
    // The literal is split because \x05b would be read as one hex escape. Byte 5 is ENQ and the
    // reply, 6, is ACK.
    Receive(
        "a\x05"
        "b");
    Tick();
    EXPECT_EQ(Sent(), c.reply);
  }
  EXPECT_EQ(screen.MirrorRowText(1), "ababab") << "ENQ never reaches the screen";
}

TEST_F(ReceiveLoopTest, ANestedTickLeavesTheBytesInHandAlone) {
  // The first stage hands on two bytes; the second answers the first of them and, while its
  // put waits, the window's events run the timer again.
  struct TwoBytes final : ByteStage {
    // The returned view points into this buffer, so a nested Feed would overwrite the byte that
    // the outer loop still has to hand on.
    char out[2] = {'[', 0};
    std::string_view Feed(uint8_t b) override {
      out[1] = static_cast<char>(b);
      return {out, 2};
    }
  } first;
  struct Answering final : ByteStage {
    RingIo* rings = nullptr;
    char out = 0;
    std::string_view Feed(uint8_t b) override {
      if (b == '[') rings->TxPut("reply");
      out = static_cast<char>(b);
      return {&out, 1};
    }
  } second;
  second.rings = &t.T->Rings;
  ReceiveLoop loop(shared, screen, t.T->Rings, first, second, t.Time.AsClock(), view, t.T->Status);
  t.T->Rings.TxPut(std::string(100, '.'));  // a backlog, so that every reply has to wait
  int nested = 0;
  // Takes the place of the fixture's hook, hence the clock step here. A nested tick that fed bytes
  // through the stages would break the order [a[b.
  t.OnPump = [&] {
    ++nested;
    loop.Tick();
    t.Time.Advance(1);
  };
  Receive("ab");
  shared.LastIdleTime = t.Time.Now();
  loop.Tick();
  EXPECT_GT(nested, 0);
  EXPECT_EQ(screen.MirrorRowText(1), "[a[b");
}

TEST_F(ReceiveLoopTest, TheBudgetEndsTheDrainWithoutLosingBytes) {
  // A stage that takes a millisecond per byte, as a very busy drawing would.
  struct SlowStage final : ByteStage {
    testing::FakeClock* time;
    char byte = 0;
    std::string_view Feed(uint8_t b) override {
      time->Advance(1);
      byte = static_cast<char>(b);
      return {&byte, 1};
    }
  } slow;
  slow.time = &t.Time;
  PassThroughStage pass;
  ReceiveLoop loop(shared, screen, t.T->Rings, slow, pass, t.Time.AsClock(), view, t.T->Status);
  Receive(std::string(200, 'x'));
  shared.LastIdleTime = t.Time.Now();
  loop.Tick();
  const int taken = 200 - t.T->RxRing.Pending();
  EXPECT_GE(taken, ReceiveLoop::kBudgetMs);
  // At one millisecond per byte, 16 bytes between two looks at the clock run at most 16 past the
  // budget.
  EXPECT_LT(taken, ReceiveLoop::kBudgetMs + 17) << "the clock is read at least every 16 bytes";
  EXPECT_EQ(screen.CursorCol(), taken + 1) << "every byte taken was processed";
}

TEST_F(ReceiveLoopTest, PaintingIsSuppressedBetweenNinetyNineAndNinetyFivePercent) {
  shared.ScreenPaused = true;  // keeps the fill level where the test puts it
  struct Step {
    int pending;
    bool suppressed;
  };
  const Step steps[] = {
      {259522, false}, {259523, true}, {249037, true}, {249036, false}, {259000, false}};
  for (const Step& s : steps) {
    // The ring is refilled to an exact level each time, but the suppression carries over, so the
    // order of the steps matters: 259000 stays unsuppressed only because 249036 has just lifted
    // it.
    t.T->Rings.RxFlush();
    for (int i = 0; i < s.pending; ++i) t.T->RxRing.Push('x');
    Tick();
    EXPECT_EQ(screen.PrintSuppressed, s.suppressed) << s.pending << " pending";
  }
  EXPECT_EQ(t.T->RxRing.Pending(), 259000) << "nothing is drained while paused";
}

TEST_F(ReceiveLoopTest, WatchSpotsTheSendPromptInAnyCaseAndStopsForTheTick) {
  shared.XmodemWatch = 5000;
  // The line end completes the prompt, so the four bytes of rest stay in the ring.
  Receive("> xmodem send\r\nrest");
  Tick();
  EXPECT_TRUE(shared.XmodemSave);
  EXPECT_TRUE(shared.XmodemPending);
  EXPECT_FALSE(shared.XmodemLoad);
  EXPECT_EQ(shared.XmodemWatchText, "");
  EXPECT_EQ(screen.MirrorRowText(1), "> xmodem send") << "the prompt is still shown";
  EXPECT_EQ(t.T->RxRing.Pending(), 4) << "the transfer owns what follows";
  Tick();
  EXPECT_EQ(t.T->RxRing.Pending(), 4) << "the loop does not run during a transfer";
}

TEST_F(ReceiveLoopTest, WatchSpotsTheReceivePromptAndKeepsOnlyTheTail) {
  shared.XmodemWatch = 5000;
  Receive(std::string(100, 'a') + "\x01\x1b");
  Tick();
  // Of the 100 letters the last 31 remain, in upper case, which is still long enough for the 16
  // bytes of a receive prompt with its line end.
  EXPECT_EQ(shared.XmodemWatchText, std::string(31, 'A'))
      << "control bytes other than CR LF are not kept";
  Receive("XMODEM RECEIVE\r\n");
  Tick();
  EXPECT_TRUE(shared.XmodemLoad);
  EXPECT_TRUE(shared.XmodemPending);
}

TEST_F(ReceiveLoopTest, WatchIgnoresPromptsOnceItHasRunOut) {
  // Two ticks use up these 30, so the line end that would complete the prompt comes too late.
  shared.XmodemWatch = 30;
  Receive("XMODEM RECEIVE");
  Tick();
  Tick();
  EXPECT_EQ(shared.XmodemWatch, 0);
  EXPECT_EQ(shared.XmodemWatchText, "") << "the text is dropped when the watch ends";
  Receive("\r\n");
  Tick();
  EXPECT_FALSE(shared.XmodemLoad);
}

TEST_F(ReceiveLoopTest, FadesInAfterSixTicksInFifteenSteps) {
  for (int i = 0; i < 6; ++i) Tick();
  EXPECT_TRUE(view.Alphas.empty());
  for (int i = 0; i < 15; ++i) Tick();
  // 15 steps of 17 lead from 17 to 255.
  ASSERT_EQ(view.Alphas.size(), 15u);
  EXPECT_EQ(view.Alphas.front(), 17);
  EXPECT_EQ(view.Alphas.back(), 255);
  EXPECT_TRUE(view.FadeEnded);
  Tick();
  EXPECT_EQ(view.Alphas.size(), 15u);
}

TEST_F(ReceiveLoopTest, EverySecondTickIsSkippedWhileTheApplicationIsBusy) {
  Receive(std::string(10, 'x'));
  // The loop is called directly below, as the Tick helper would renew LastIdleTime and hide the
  // busy state.
  shared.LastIdleTime = t.Time.Now() - 101;
  t.T->Loop.Tick();  // toggle set: skipped
  EXPECT_EQ(t.T->RxRing.Pending(), 10);
  t.T->Loop.Tick();
  EXPECT_EQ(t.T->RxRing.Pending(), 0);
}

TEST_F(ReceiveLoopTest, CursorBlockBlinksAndShowsAtOnceAfterMoving) {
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
  shared.Paste.Position = 3;
  screen.GotoCursor(-1, -1);  // a move to where it is
  Tick(0);
  EXPECT_FALSE(view.Visibility.back()) << "hidden while a paste runs";
}

TEST_F(ReceiveLoopTest, CursorBlockFollowsTheCursorAndCapsState) {
  Receive(std::string(80, 'x'));
  Tick();
  ASSERT_FALSE(view.Moves.empty());
  // Column 80 begins after 79 cells of 8 pixels.
  EXPECT_EQ(view.Moves.back(), std::make_pair(79 * 8, 0))
      << "pending wrap stays on the last column";
  const size_t moves = view.Moves.size();
  Tick();
  EXPECT_EQ(view.Moves.size(), moves) << "moved only when the place changes";

  view.UpperCase = true;
  // The second tick with caps on adds no colour, as only changes are passed on.
  Tick();
  Tick();
  view.UpperCase = false;
  Tick();
  EXPECT_EQ(view.Colours,
            (std::vector<uint32_t>{ReceiveLoop::kCursorGreen, ReceiveLoop::kCursorRed}));
}

TEST_F(ReceiveLoopTest, ScrollToTopMovesTheWholeScreenOneLinePerTick) {
  screen.SetScrollRegion(5, 10);
  screen.GotoCursor(1, 1);
  screen.PutString("top");
  screen.GotoCursor(1, 4);
  shared.ScrollToTopRequest = true;
  shared.LastKeyTime = t.Time.Now();
  // From row 4 it takes three ticks to reach row 1, where the request ends.
  Tick();
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.MirrorRowText(1), "") << "the whole screen scrolls, not the region";
  Tick();
  Tick();
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_FALSE(shared.ScrollToTopRequest);

  screen.GotoCursor(1, 20);
  shared.ScrollToTopRequest = true;
  shared.LastKeyTime = t.Time.Now() - 2000;
  // Even with the old key time one line is scrolled, from 20 to 19, before the request is dropped.
  Tick();
  EXPECT_EQ(screen.CursorRow(), 19);
  EXPECT_FALSE(shared.ScrollToTopRequest) << "the key has been up too long";
}

TEST_F(ReceiveLoopTest, NoticeAndInactiveIndicator) {
  shared.NoticeTimeLeft = 40;
  shared.WindowActive = true;
  Tick();
  Tick();
  EXPECT_EQ(view.NoticesHidden, 0);
  Tick();
  EXPECT_EQ(view.NoticesHidden, 1);
  Tick();
  EXPECT_EQ(view.NoticesHidden, 1);

  EXPECT_TRUE(view.Indicator.empty()) << "active and no dialog: stays hidden";
  shared.ModalDialogOpen = true;
  // Two ticks with the dialog open give a single true, since the view hears of changes only.
  Tick();
  Tick();
  shared.ModalDialogOpen = false;
  Tick();
  shared.WindowActive = false;
  Tick();
  EXPECT_EQ(view.Indicator, (std::vector<bool>{true, false, true}));
}

TEST_F(ReceiveLoopTest, BusyPointerWhileTheWorkerIsStalled) {
  shared.SerialHeartbeat = t.Time.Now();
  screen.GotoCursor(-1, -1);  // a move to where it is
  Tick();
  EXPECT_FALSE(view.BusyPointer);
  // The heartbeat is not renewed, so by the next tick it is at least 301 ms old.
  t.Time.Advance(301);
  screen.GotoCursor(-1, -1);  // a move to where it is
  Tick();
  EXPECT_TRUE(t.T->Loop.ThreadStalled());
  EXPECT_TRUE(view.BusyPointer);
}

}  // namespace
}  // namespace vekta

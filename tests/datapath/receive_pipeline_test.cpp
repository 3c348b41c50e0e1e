#include "datapath/receive_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/fakes.h"
#include "tests/support/pass_through_stage.h"

namespace vekta {
namespace {

using testing::TestTerminal;

const std::string CSI = "\x1b[";

// The pipeline of a whole terminal on a fake clock; every pass of the event pump takes a
// millisecond.
struct ReceivePipelineTest : ::testing::Test {
  ReceivePipelineTest() {
    t.OnPump = [this] { t.Time.Advance(1); };
  }
  void Receive(const std::string& bytes) {
    for (char c : bytes) t.T->RxRing.Push(static_cast<uint8_t>(c));
  }
  // What a tick of the window does with the ring.
  bool Drain() { return term.Pipeline.Drain(t.Time.Now()); }
  std::string Sent() { return testing::TakeSent(*t.T); }

  TestTerminal t;
  Terminal& term = *t.T;
  TextScreen& screen = t.T->Screen;
  PromptWatch& watch = t.T->Pipeline.Watch();
};

// The escape interpreter stamps what it carries out with the drain's own clock reading, which the
// paste and the status line then read as the time of the board's last sequence.
TEST_F(ReceivePipelineTest, ASequenceIsStampedWithTheTimeOfTheDrainThatCarriedItOut) {
  t.Time.Advance(5'000);
  Receive(CSI + "31m" + "x" + CSI + "K");
  Drain();
  EXPECT_EQ(term.Vt.LastEscapeTime(), t.Time.Now());
  const int64_t stamped = t.Time.Now();
  t.Time.Advance(700);
  Receive("plain text");
  Drain();
  EXPECT_EQ(term.Vt.LastEscapeTime(), stamped) << "text is no sequence";
}

TEST_F(ReceivePipelineTest, EnqIsAnsweredOnceOnlyOnlineAndNotPasting) {
  struct Case {
    int link;
    bool pasting;
    std::string reply;
  };
  const Case cases[] = {{kOnline, false, "\x06"}, {kOffline, false, ""}, {kOnline, true, ""}};
  for (const Case& c : cases) {
    term.Link.LinkState = c.link;
    term.Transfers.Paste.Position = c.pasting ? 1 : 0;
    Receive(
        "a\x05"
        "b");
    Drain();
    EXPECT_EQ(Sent(), c.reply);
  }
  EXPECT_EQ(screen.MirrorRowText(1), "ababab") << "ENQ never reaches the screen";
}

TEST_F(ReceivePipelineTest, EnqInsideASequenceNeverReachesTheInterpreter) {
  term.Link.LinkState = kOnline;
  const std::string input = "ab" + CSI + "2\x05J";
  for (const bool byteByByte : {false, true}) {
    SCOPED_TRACE(byteByByte ? "byte by byte" : "whole");
    const size_t step = byteByByte ? 1 : input.size();
    for (size_t at = 0; at < input.size(); at += step) {
      Receive(input.substr(at, step));
      Drain();
    }
    EXPECT_FALSE(term.Vt.InEscape());
    EXPECT_EQ(t.Text(), std::string(24, '\n')) << "the sequence erased the screen";
    EXPECT_EQ(screen.CursorRow(), 1);
    EXPECT_EQ(screen.CursorCol(), 3);
    EXPECT_EQ(Sent(), "\x06");
    screen.GotoCursor(1, 1);
  }
}

// Bytes that arrive while a report waits for room are taken after the sequence in hand, never
// inside it.
TEST_F(ReceivePipelineTest, AReportWaitingForRoomLeavesBytesReceivedMeanwhileForLater) {
  term.Link.LinkState = kOnline;
  const std::string backlog(100, '.');
  term.TxRing.PushAll(reinterpret_cast<const uint8_t*>(backlog.data()), 100);
  std::string replies;
  bool fed = false;
  t.OnPump = [&] {
    replies += Sent();
    if (fed) return;
    fed = true;
    term.ReceiveAll(CSI + "2;2H" + CSI + "6n");
  };
  term.ReceiveAll(CSI + "6n");
  term.ReceiveAll("x");
  replies += Sent();
  EXPECT_TRUE(fed);
  EXPECT_EQ(replies, backlog + CSI + "1;1R" + CSI + "2;2R");
  EXPECT_EQ(t.Text(), "\n x\n" + std::string(22, '\n'));
}

// While the size reply waits for room, the window's events run the receive timer again: the
// command in hand and the bytes behind it come out as if nothing had happened.
TEST_F(ReceivePipelineTest, TheWindowRunningDuringASizeReplyLeavesTheCommandAlone) {
  term.Link.LinkState = kOnline;
  term.Rings.TxPut(std::string(100, '.'));  // a backlog, so that the reply has to wait
  std::string sent;
  int pumps = 0;
  t.OnPump = [&] {
    term.Window.LastIdleTime = t.Time.Now();
    t.W->Tick.Run();
    if (++pumps > 3) sent += Sent();
    t.Time.Advance(1);
  };
  Receive("\x10?\r\n\x10P 1 1\r\nok");
  term.Window.LastIdleTime = t.Time.Now();
  t.W->Tick.Run();
  sent += Sent();
  EXPECT_GT(pumps, 3);
  EXPECT_EQ(sent, std::string(100, '.') + "640, 384\r");
  EXPECT_EQ(term.Graphics.ColourAt(1, 1), 0xFF0000u);
  EXPECT_EQ(t.Text().substr(0, 3), "ok\n");
}

TEST_F(ReceivePipelineTest, ANestedDrainLeavesTheBytesInHandAlone) {
  // The first stage hands on two bytes; the second answers the first of them and, while its
  // put waits, the window's events drain the ring again.
  struct TwoBytes final : ByteStage {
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
  ReceivePipeline pipeline(screen, t.T->Rings, first, second, t.Time.AsClock());
  t.T->Rings.TxPut(std::string(100, '.'));  // a backlog, so that every reply has to wait
  int nested = 0;
  t.OnPump = [&] {
    ++nested;
    pipeline.Drain(t.Time.Now());
    t.Time.Advance(1);
  };
  Receive("ab");
  pipeline.Drain(t.Time.Now());
  EXPECT_GT(nested, 0);
  EXPECT_EQ(screen.MirrorRowText(1), "[a[b");
}

// The user clears the ring buffer while an answer waits for room: the bytes the drain had taken
// with the sequence are cleared too, and nothing after the sequence reaches the screen.
TEST_F(ReceivePipelineTest, AFlushDuringAnAnswersWaitDropsTheBytesTakenWithIt) {
  term.Link.LinkState = kOnline;
  term.Rings.TxPut(std::string(100, '.'));  // a backlog, so that the answer has to wait
  bool flushed = false;
  t.OnPump = [&] {
    t.Time.Advance(1);
    if (flushed) return;
    flushed = true;
    term.Rings.RxFlush();
  };
  Receive("ab" + CSI + "6n" + "cd");
  Drain();
  EXPECT_TRUE(flushed);
  EXPECT_EQ(screen.MirrorRowText(1), "ab");
  EXPECT_TRUE(term.Rings.RxEmpty());
}

TEST_F(ReceivePipelineTest, TheBudgetEndsTheDrainWithoutLosingBytes) {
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
  ReceivePipeline pipeline(screen, t.T->Rings, slow, pass, t.Time.AsClock());
  std::string text;
  for (int i = 0; i < RingIo::kMaxTake + 150; ++i) text += static_cast<char>('a' + i % 26);
  Receive(text);
  pipeline.Drain(t.Time.Now());
  const int taken = static_cast<int>(pipeline.Taken());
  EXPECT_GE(taken, ReceivePipeline::kBudgetMs);
  EXPECT_LE(taken, ReceivePipeline::kBudgetMs + RingIo::kMaxTake) << "the clock is read per take";
  // The text has no spaces and wraps from row to row, so the rows joined are what was shown.
  const auto shown = [&] {
    std::string rows;
    for (int r = 1; r <= screen.Rows(); ++r) rows += screen.MirrorRowText(r);
    return rows;
  };
  EXPECT_EQ(shown(), text.substr(0, taken)) << "every byte taken was processed";
  while (pipeline.Taken() < std::ssize(text)) pipeline.Drain(t.Time.Now());
  EXPECT_EQ(shown(), text) << "later drains go on where it stopped";
}

// A graphics command may take long (a fill of the whole layer): the drain looks at its budget
// after each one instead of going on to the end of the batch.
TEST_F(ReceivePipelineTest, TheBudgetIsLookedAtAfterEachGraphicsCommand) {
  // DLE opens a command and CR ends it, which takes ten milliseconds.
  struct DrawingStage final : ByteStage {
    DrawingStage() : ByteStage(0x10) {}
    testing::FakeClock* time;
    int commands = 0;
    char byte = 0;
    std::string_view Feed(uint8_t b) override {
      if (b == 0x10) SetBetweenSequences(false);
      if (InSequence()) {
        if (b == '\r') {
          time->Advance(10);
          ++commands;
          SetBetweenSequences(true);
        }
        return {};
      }
      byte = static_cast<char>(b);
      return {&byte, 1};
    }
  } drawing;
  drawing.time = &t.Time;
  PassThroughStage pass;
  ReceivePipeline pipeline(screen, t.T->Rings, pass, drawing, t.Time.AsClock());
  std::string commands;
  for (int i = 0; i < 20; ++i) commands += "\x10L1,2\r";
  ASSERT_LT(commands.size(), size_t{RingIo::kMaxTake}) << "all in one batch";
  Receive(commands);
  pipeline.Drain(t.Time.Now());
  EXPECT_EQ(drawing.commands, ReceivePipeline::kBudgetMs / 10);
  EXPECT_EQ(pipeline.Taken(), drawing.commands * 6) << "taken as far as carried out";
  while (pipeline.Taken() < std::ssize(commands)) pipeline.Drain(t.Time.Now());
  EXPECT_EQ(drawing.commands, 20);
}

TEST_F(ReceivePipelineTest, WatchSpotsTheSendPromptInAnyCaseAndStopsTheDrain) {
  watch.Arm(5000);
  Receive("> xmodem send\r\nrest");
  EXPECT_FALSE(Drain()) << "the drain stops at the prompt";
  EXPECT_TRUE(term.Transfers.XmodemSave);
  EXPECT_TRUE(term.Transfers.XmodemPending);
  EXPECT_FALSE(term.Transfers.XmodemLoad);
  EXPECT_EQ(watch.Text(), "");
  EXPECT_EQ(screen.MirrorRowText(1), "> xmodem send") << "the prompt is still shown";
  std::string rest;
  for (uint8_t byte = 0; term.Rings.RxGet(byte);) rest += static_cast<char>(byte);
  EXPECT_EQ(rest, "rest") << "the transfer owns what follows";
}

TEST_F(ReceivePipelineTest, WatchSpotsTheReceivePromptAndKeepsOnlyTheTail) {
  watch.Arm(5000);
  Receive(std::string(100, 'a') + "\x01\x1b");
  Drain();
  EXPECT_EQ(watch.Text(), std::string(31, 'A')) << "control bytes other than CR LF are not kept";
  Receive("XMODEM RECEIVE\r\n");
  Drain();
  EXPECT_TRUE(term.Transfers.XmodemLoad);
  EXPECT_TRUE(term.Transfers.XmodemPending);
}

// The watch keeps its text in a buffer that moves back to its start now and then: a prompt must
// be seen wherever those moves fall, and only once it is complete.
TEST(PromptWatchTest, APromptIsSeenAfterAnyLengthOfTextAndOnlyAtItsEnd) {
  for (size_t before = 0; before <= 2 * PromptWatch::kKept + 3; ++before) {
    SCOPED_TRACE(before);
    PromptWatch watch;
    const std::string text = std::string(before, 'x') + "xmodem send\r\n";
    std::vector<TransferPrompt> seen;
    for (const char c : text) seen.push_back(watch.See(static_cast<uint8_t>(c)));
    EXPECT_EQ(seen.back(), TransferPrompt::Save);
    seen.pop_back();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), TransferPrompt::None), std::ssize(seen));
    EXPECT_EQ(watch.Text(), "");
  }
}

TEST_F(ReceivePipelineTest, WatchIgnoresPromptsOnceItHasRunOut) {
  watch.Arm(30);
  Receive("XMODEM RECEIVE");
  Drain();
  watch.CountDown(15);
  watch.CountDown(15);
  EXPECT_FALSE(watch.Armed());
  EXPECT_EQ(watch.Text(), "") << "the text is dropped when the watch ends";
  Receive("\r\n");
  Drain();
  EXPECT_FALSE(term.Transfers.XmodemLoad);
}

}  // namespace
}  // namespace vekta

// The paste engine on a fake clock, with the test playing the serial worker (taking what was
// queued, counting down the lines at each echoed LF) and the escape interpreter.
#include "transfer/paste_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/core_fakes.h"

namespace vekta {
namespace {

using testing::FakeClock;

// Holds the engine together with all it touches: queue, link state, rings, escape time and clock.
// Time moves only when a test or the rings' wait advances it, so limits can be checked to the
// millisecond. The members are declared in the order they depend on each other: the clock comes
// first, and the engine, built from the others, last.
class PasteEngineTest : public ::testing::Test {
 protected:
  FakeClock time;
  SerialLink link{time.Now()};
  std::unique_ptr<RxRingBuffer> rx = std::make_unique<RxRingBuffer>();
  std::unique_ptr<TxRingBuffer> tx = std::make_unique<TxRingBuffer>();
  std::function<void()> onPump = [] {};
  // Called while a put waits for room. Advancing the clock lets that wait reach its time limit
  // instead of going on for ever, and onPump lets a test make things happen in the middle of it.
  RingIo rings{*rx, *tx, time.AsClock(), [this] {
                 time.Advance(10);
                 onPump();
               }};
  // Shared by both sides: a test sets it to play an escape sequence from the board, and the engine
  // reads it and restarts it.
  int64_t escapeTime = time.Now();
  PasteQueue queue;
  PasteEngine paste{
      queue, link, rings,
      EscapeTime{[this] { return escapeTime; }, [this](int64_t t) { escapeTime = t; }},
      time.AsClock()};

  void GoOnline(int rate = 115200) {
    link.SetCurrentPort({"/dev/ttyUSB0", rate, "8-N-1"});
    link.LinkState = kOnline;
  }
  // What the worker would have sent since the last look.
  std::string Sent() {
    std::string out(static_cast<size_t>(tx->Pending()), '\0');
    // Consuming what was peeked frees the ring, so the next call returns only newer bytes.
    tx->Consume(tx->Peek(reinterpret_cast<uint8_t*>(out.data()), static_cast<int32_t>(out.size())));
    return out;
  }
  // One timer tick, the timer's interval later; what it sent.
  std::string TickSent() {
    time.Advance(PasteEngine::kPastingIntervalMs);
    paste.Tick();
    return Sent();
  }
  // The tick at a given time.
  std::string TickAt(int64_t when) {
    time.Advance(when - time.Now());
    paste.Tick();
    return Sent();
  }
  // The board's echo of the lines sent, as the worker would take it.
  void EchoLines() {
    // Both are needed: fast mode waits on the count of lines, and its giving up is measured from
    // the last data received.
    link.LastRxTime = time.Now();
    link.PasteLinesPending = 0;
  }
  // Starts a paste, lets its first tick send the first byte and the board stay free of escape
  // sequences long enough for fast mode.
  void StartInFastMode(const std::string& text) {
    paste.Start(text);
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(TickSent(), text.substr(0, 1));
    // The first tick restarted the escape time, so the quiet spell counts from there. One more
    // millisecond is needed because the limit itself is still slow.
    time.Advance(PasteEngine::kEscapeQuietMs + 1);
    EchoLines();
  }
};

TEST_F(PasteEngineTest, StartTakesTheTextAsTheBoardIsToSeeIt) {
  struct Case {
    const char* name;
    std::string text;
    std::string queued;  // empty: no paste starts
  };
  // Clearing bit 7 turns C3 into 43, "C", and A9 into 29, ")". Trailing blanks and blank lines at
  // the end go, and ctrl-Z gets no CR after it.
  const Case cases[] = {
      {"a word goes as it is, without CR", "PRINT", "PRINT"},
      {"lines are normalised", "10 PRINT 1  \r\n20 END\r\n\r\n", "10 PRINT 1\r20 END\r"},
      {"ctrl-Z is kept", "10 END\r\n\x1a", "10 END\r\x1a"},
      {"one line keeps its high bytes", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"several lines lose bit 7", "caf\xC3\xA9\nEND", "cafC)\rEND\r"},
      {"nothing", "", ""},
      {"only blank lines", " \r\n\r\n", ""},
  };
  for (const Case& c : cases) {
    // Each case needs its own queue, since a Start is ignored while an earlier paste runs.
    PasteQueue fresh;
    PasteEngine engine(fresh, link, rings, EscapeTime{[] { return 0; }, [](int64_t) {}},
                       time.AsClock());
    engine.Start(c.text);
    EXPECT_EQ(fresh.Text, c.queued) << c.name;
    EXPECT_EQ(fresh.Length, static_cast<int>(c.queued.size())) << c.name;
    EXPECT_EQ(fresh.Running(), !c.queued.empty()) << c.name;
  }
}

TEST_F(PasteEngineTest, AStartWhileOneRunsIsIgnored) {
  paste.Start("FIRST");
  paste.Start("SECOND");
  EXPECT_EQ(queue.Text, "FIRST");
}

TEST_F(PasteEngineTest, IntervalIsFifteenWhilePastingAndThreeHundredIdle) {
  GoOnline();
  EXPECT_EQ(paste.Tick(), PasteEngine::kIdleIntervalMs);
  paste.Start("AB");
  EXPECT_EQ(paste.Tick(), PasteEngine::kPastingIntervalMs);
  EXPECT_EQ(paste.Tick(), PasteEngine::kPastingIntervalMs);
  // Position counts from 1 and names the next byte, so 3 means both bytes of "AB" are gone.
  EXPECT_EQ(queue.Position, 3);
  EXPECT_TRUE(queue.Running()) << "the paste ends on the tick after its last byte";
  EXPECT_EQ(paste.Tick(), PasteEngine::kIdleIntervalMs);
  EXPECT_FALSE(queue.Running());
  EXPECT_EQ(queue.Text, "");
  EXPECT_EQ(queue.Length, 0);
}

TEST_F(PasteEngineTest, TheFirstTickRestartsTheEscapeTimeAndForgetsOldLines) {
  GoOnline();
  // An old escape time and old pending lines must not count for the new paste: the one could bring
  // fast mode too early, the other make it wait for echoes that belong to something else.
  escapeTime = 0;
  link.PasteLinesPending = 5;
  paste.Start("A");
  time.Advance(40);
  EXPECT_EQ(TickSent(), "A");
  EXPECT_EQ(escapeTime, time.Now());
  EXPECT_EQ(link.PasteLinesPending, 0);
}

TEST_F(PasteEngineTest, OfflineAPasteIsTakenAndEndsAtTheNextTickUnsent) {
  paste.Start("10 END\r");
  EXPECT_TRUE(queue.Running());
  // Start does not look at the link; the tick does, and drops the text.
  EXPECT_EQ(paste.Tick(), PasteEngine::kIdleIntervalMs);
  EXPECT_FALSE(queue.Running());
  EXPECT_EQ(Sent(), "");
}

TEST_F(PasteEngineTest, TheLinkGoingAwayEndsThePaste) {
  GoOnline();
  paste.Start("ABC");
  EXPECT_EQ(TickSent(), "A");
  link.LinkState = kOffline;
  EXPECT_EQ(TickSent(), "");
  EXPECT_FALSE(queue.Running());
}

TEST_F(PasteEngineTest, CancelStopsAtOnce) {
  GoOnline();
  paste.Start("ABC");
  EXPECT_EQ(TickSent(), "A");
  paste.Cancel();
  EXPECT_FALSE(queue.Running());
  EXPECT_EQ(queue.Text, "");
  EXPECT_EQ(queue.Length, 0);
  EXPECT_EQ(paste.Tick(), PasteEngine::kIdleIntervalMs);
  EXPECT_EQ(Sent(), "");
}

TEST_F(PasteEngineTest, SlowModeSendsOneBytePerTickAndPausesAfterEachLineEnd) {
  struct Case {
    const char* name;
    int64_t answerAfterCr;  // when the board answers after the line end; -1: it does not
    int64_t resumeAfterCr;
  };
  const Case cases[] = {
      {"300 ms after the CR", -1, 300},
      {"300 ms after the board's answer", 100, 400},
  };
  GoOnline();
  for (const Case& c : cases) {
    // Puts the last answer before the CR, so the one from the previous case cannot lengthen the
    // pause.
    link.LastRxTime = 0;
    // Queued as "AB\rC\r", hence the second CR below. The case is over well within a second of its
    // first tick, so fast mode does not begin.
    paste.Start("AB\rC");
    EXPECT_EQ(TickSent(), "A") << c.name;
    EXPECT_EQ(TickSent(), "B") << c.name;
    EXPECT_EQ(TickSent(), "\r") << c.name;
    const int64_t crTime = time.Now();
    if (c.answerAfterCr >= 0) {
      time.Advance(c.answerAfterCr);
      link.LastRxTime = time.Now();
    }
    EXPECT_EQ(TickAt(crTime + c.resumeAfterCr - 1), "") << c.name;
    EXPECT_EQ(TickAt(crTime + c.resumeAfterCr), "C") << c.name;
    EXPECT_EQ(TickSent(), "\r") << c.name;
    // The end is found at once, without a pause after the last CR.
    paste.Tick();
    EXPECT_FALSE(queue.Running()) << c.name;
  }
}

TEST_F(PasteEngineTest, EscapeSequencesAtLeastOnceASecondKeepItSlow) {
  GoOnline();
  paste.Start(std::string(200, 'x'));
  EXPECT_EQ(TickSent(), "x");
  for (int tick = 0; tick < 199; ++tick) {
    // 60 ticks of 15 ms make 900 ms, the longest quiet any tick sees.
    if (tick % 60 == 0) escapeTime = time.Now();  // every 900 ms
    EXPECT_EQ(TickSent(), "x") << "tick " << tick;
  }
}

TEST_F(PasteEngineTest, FastModeBeginsAfterMoreThanASecondWithoutEscapes) {
  GoOnline();
  paste.Start(std::string(100, 'x'));
  EXPECT_EQ(TickSent(), "x");
  EXPECT_EQ(TickAt(escapeTime + 1000), "x");
  EXPECT_EQ(TickAt(escapeTime + 1001), std::string(80, 'x'));
}

TEST_F(PasteEngineTest, ChunksEndAfterControlBytesAndAreSmallerOnFastLinks) {
  const std::string line(100, 'L');
  struct Case {
    int rate;
    std::vector<std::string> chunks;
  };
  // The first "1" has gone in slow mode, and the tab closes the next chunk after "0". The 100
  // letters then go as 80 and 20, or as 40, 40 and 20 at 230400; 120000 still gets the larger
  // chunks.
  const Case cases[] = {
      {115200, {"0\t", line.substr(0, 80), line.substr(80) + "\r"}},
      {120000, {"0\t", line.substr(0, 80), line.substr(80) + "\r"}},
      {230400, {"0\t", line.substr(0, 40), line.substr(40, 40), line.substr(80) + "\r"}},
  };
  for (const Case& c : cases) {
    GoOnline(c.rate);
    // The previous case still waits for its echo, and a running paste would make the new Start do
    // nothing.
    paste.Cancel();
    StartInFastMode("10\t" + line);
    for (const std::string& chunk : c.chunks) EXPECT_EQ(TickSent(), chunk) << c.rate;
    EXPECT_EQ(TickSent(), "") << "waits for the echo of the line";
    EXPECT_EQ(link.PasteLinesPending, 1);
  }
}

TEST_F(PasteEngineTest, FastModeWaitsForTheEchoOrGivesUpAfterASilence) {
  GoOnline();
  StartInFastMode("10 A\r20 B\r30 C\r");
  EXPECT_EQ(TickSent(), "0 A\r");
  EXPECT_EQ(TickSent(), "");
  EchoLines();
  EXPECT_EQ(TickSent(), "20 B\r");
  // No echo: the tick at 180 ms of silence still waits, the one after it gives up.
  const int64_t lastRx = link.LastRxTime;
  // The silence counts from the last data received, not from the chunk, which went out 15 ms
  // later.
  EXPECT_EQ(TickAt(lastRx + 180), "");
  EXPECT_EQ(TickAt(lastRx + 181), "30 C\r");
}

TEST_F(PasteEngineTest, ARefusedPutLeavesThePositionForTheNextTick) {
  GoOnline();
  StartInFastMode("10 A\r20 B\r");
  const std::string backlog(100, '#');
  // Nobody takes these bytes, so the put waits until its time limit and is refused.
  tx->PushAll(reinterpret_cast<const uint8_t*>(backlog.data()), 100);
  const int64_t before = time.Now();
  paste.Tick();
  EXPECT_GT(time.Now() - before, RingIo::kTxPutTimeoutMs) << "the put waited for room";
  EXPECT_EQ(Sent(), backlog);
  EXPECT_EQ(queue.Position, 2);
  EXPECT_EQ(link.PasteLinesPending, 1) << "counted though not taken";
  link.LastRxTime = time.Now();  // the board prints something, but no line end
  // The line was counted before the put, so its echo can never come; the retry has to wait out the
  // silence.
  EXPECT_EQ(TickAt(link.LastRxTime + 180), "");
  EXPECT_EQ(TickAt(link.LastRxTime + 181), "0 A\r") << "the same chunk again";
}

TEST_F(PasteEngineTest, EchoArrivedSendsAtOnceOnlyInFastModeWithTheEchoBack) {
  GoOnline();
  paste.Start("10 A\r20 B\r");
  paste.EchoArrived();
  EXPECT_EQ(Sent(), "") << "not before the first tick";
  EXPECT_EQ(TickSent(), "1");
  paste.EchoArrived();
  EXPECT_EQ(Sent(), "") << "never in slow mode";
  time.Advance(PasteEngine::kEscapeQuietMs + 1);
  EchoLines();
  paste.EchoArrived();
  EXPECT_EQ(Sent(), "0 A\r");
  // New data alone is not enough: the line sent is still pending until its LF is counted.
  link.LastRxTime = time.Now();  // data, but no LF yet
  paste.EchoArrived();
  EXPECT_EQ(Sent(), "");
  EchoLines();
  paste.EchoArrived();
  EXPECT_EQ(Sent(), "20 B\r");
  EchoLines();
  paste.EchoArrived();
  EXPECT_EQ(Sent(), "");
  EXPECT_TRUE(queue.Running()) << "the end is the tick's to find";
}

// The put's wait lets events through: the user may cancel, and start another paste, and the
// timer may tick again. None of it may move the new queue or send twice.
TEST_F(PasteEngineTest, EventsDuringAPutsWaitCannotDisturbIt) {
  GoOnline();
  StartInFastMode("10 A\r");
  // These fill the ring enough to make the put wait, which is what runs onPump.
  tx->PushAll(reinterpret_cast<const uint8_t*>("####################"), 20);
  onPump = [this] {
    EXPECT_EQ(paste.Tick(), PasteEngine::kPastingIntervalMs);
    paste.EchoArrived();
    paste.Cancel();
    paste.Start("NEW");
    // Empties the ring, so the waiting put now finds room and its chunk goes out.
    tx->DropUnconsumed();
  };
  paste.Tick();
  EXPECT_EQ(Sent(), "0 A\r");
  EXPECT_EQ(queue.Text, "NEW");
  // Still the first byte: the interrupted tick must not add its own chunk's length to the queue
  // that replaced its own.
  EXPECT_EQ(queue.Position, 1);
}

}  // namespace
}  // namespace vekta

// The bell worker's loop on a fake clock with a fake player, and its thread started and stopped.
#include "sound/bell_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace vekta {
namespace {

// Time passes only while the worker sleeps or a tone plays.
struct BellRig : TonePlayer {
  static constexpr int kToneTakesMs = 120;  // the tone and the drain

  // The worker reads this as its clock, and its sleep adds to it, so seconds of ringing take no
  // real time.
  int64_t now = 0;
  std::vector<int64_t> starts;
  std::vector<int> volumes;
  // Runs in the middle of a tone, so a test can ring again or look at the count while the player
  // is busy.
  std::function<void()> whilePlaying = [] {};
  BellRequests bells;
  std::atomic<bool> quitting{false};
  // Declared last because it is built from the members above. Its clock and sleep hold this rig's
  // address, so a rig must stay where it was made.
  BellWorker worker{bells, quitting, *this, [this] { return now; }, [this](int ms) { now += ms; }};

  int Play(const ToneRequest& request) override {
    starts.push_back(now);
    volumes.push_back(request.Volume);
    EXPECT_EQ(request.Frequency, 440);
    EXPECT_EQ(request.Ms, 100);
    EXPECT_TRUE(request.Vibrato);
    whilePlaying();
    now += kToneTakesMs;
    return 1;
  }
  void RunFor(int ms) {
    // Ends only because a pass moves the clock, by sleeping or by playing. The last pass may run
    // beyond the end.
    const int64_t end = now + ms;
    while (now < end) worker.Pass();
  }
};

TEST(BellWorker, ABurstOfTwentyBellsPlaysFourTonesSpacedOut) {
  BellRig rig;
  for (int i = 0; i < 20; ++i) rig.bells.Request();
  EXPECT_EQ(rig.bells.Pending(), BellRequests::kMaxPending);
  // Two limits act here: requests stop at kMaxPending, and the pass then cuts what waits to four.
  rig.RunFor(5000);
  ASSERT_EQ(rig.starts.size(), 4u);
  for (size_t i = 1; i < rig.starts.size(); ++i) {
    EXPECT_GE(rig.starts[i] - rig.starts[i - 1], BellWorker::kSpacingMs) << i;
  }
  EXPECT_EQ(rig.bells.Pending(), 0);
}

TEST(BellWorker, BellsDuringAToneAreCutToFourAgainAtTheNextPass) {
  BellRig rig;
  rig.bells.Request();
  rig.whilePlaying = [&] {
    // Only the first tone rings more bells; otherwise each tone would refill the queue. That tone
    // is still counted while it plays, and once it is taken the next pass cuts the rest to four: 1
    // + 4 = 5.
    if (rig.starts.size() == 1) {
      for (int i = 0; i < 20; ++i) rig.bells.Request();
    }
  };
  rig.RunFor(5000);
  EXPECT_EQ(rig.starts.size(), 5u) << "the first, then four of the sixteen that waited";
}

TEST(BellWorker, TonesPlayAtTheVolumeOfTheirPass) {
  BellRig rig;
  rig.bells.SetVolume(75);
  rig.bells.Request();
  rig.RunFor(300);
  EXPECT_EQ(rig.volumes, std::vector<int>{75});
}

TEST(BellWorker, AtVolumeZeroRequestsVanishOnePerPoll) {
  BellRig rig;
  rig.bells.SetVolume(0);
  for (int i = 0; i < 3; ++i) rig.bells.Request();
  // At volume zero a pass takes one request and sleeps one poll, so three requests need three
  // passes: this one, then two in the 20 ms below.
  rig.worker.Pass();
  EXPECT_EQ(rig.now, BellWorker::kPollMs);
  EXPECT_EQ(rig.bells.Pending(), 2);
  rig.RunFor(20);
  EXPECT_EQ(rig.bells.Pending(), 0);
  EXPECT_TRUE(rig.starts.empty());
}

TEST(BellWorker, ThePendingCountFallsOnlyAfterTheSpacing) {
  BellRig rig;
  rig.bells.Request();
  // A request stays counted until its tone and the spacing are over. The thread test below relies
  // on this: once the count is 0, the tone has been played.
  rig.whilePlaying = [&] { EXPECT_EQ(rig.bells.Pending(), 1); };
  rig.worker.Pass();
  EXPECT_GE(rig.now, BellWorker::kSpacingMs);
  EXPECT_EQ(rig.bells.Pending(), 0);
}

TEST(BellWorker, IdleItPollsEveryTenMilliseconds) {
  BellRig rig;
  rig.worker.Pass();
  EXPECT_EQ(rig.now, BellWorker::kPollMs);
  EXPECT_TRUE(rig.starts.empty());
}

// A player that only counts, for the real thread.
struct CountingPlayer : TonePlayer {
  // Atomic because the worker's thread adds to it while the test reads it.
  std::atomic<int> played{0};
  int Play(const ToneRequest&) override { return ++played; }
};

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The steady clock keeps the deadlines below right even if the system time is changed.
int64_t Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TEST(BellWorkerThread, PlaysWhatIsRequestedAndEndsWhenTheProgramQuits) {
  BellRequests bells;
  std::atomic<bool> quitting{false};
  CountingPlayer player;
  BellWorker worker(bells, quitting, player, Now, Sleep);
  ASSERT_TRUE(worker.Start());
  bells.Request();
  // The deadline turns a worker that never plays into a failed check instead of an endless wait.
  const int64_t deadline = Now() + 5000;
  while (bells.Pending() != 0 && Now() < deadline) Sleep(5);
  EXPECT_EQ(player.played, 1);
  quitting = true;
  worker.Stop();  // joins: a loop that ignored the flag would hang here
  bells.Request();
  // Gives a loop that was still alive time to take the request, which would show as a count of 0.
  Sleep(50);
  EXPECT_EQ(bells.Pending(), 1) << "nothing plays after the end";
}

// Idle, the thread waits for a request instead of polling, so it costs nothing; a request still
// wakes it at once.
TEST(BellWorkerThread, AnIdleWorkerSleepsUntilARequestComes) {
  BellRequests bells;
  std::atomic<bool> quitting{false};
  CountingPlayer player;
  // Counts calls to the sleep function the worker was given. It must stay 0 while idle, so the
  // waiting has to happen some other way. Declared before the worker, it outlives the thread that
  // uses it.
  std::atomic<int> naps{0};
  BellWorker worker(bells, quitting, player, Now, [&](int ms) {
    ++naps;
    Sleep(ms);
  });
  ASSERT_TRUE(worker.Start());
  Sleep(100);
  EXPECT_EQ(naps, 0);
  bells.Request();
  const int64_t deadline = Now() + 5000;
  while (player.played == 0 && Now() < deadline) Sleep(1);
  EXPECT_EQ(player.played, 1);
  worker.Stop();
}

TEST(BellWorkerThread, StopsWhenToldEvenWithoutQuitting) {
  BellRequests bells;
  std::atomic<bool> quitting{false};
  CountingPlayer player;
  BellWorker worker(bells, quitting, player, Now, Sleep);
  ASSERT_TRUE(worker.Start());
  worker.Stop();
  // A second stop, with the thread already joined, must do nothing.
  worker.Stop();
  EXPECT_EQ(player.played, 0);
}

}  // namespace
}  // namespace vekta

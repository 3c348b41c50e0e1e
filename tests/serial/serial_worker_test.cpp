// One pass of the worker at a time, on the test's thread, against a scripted device and a
// clock that moves only when the device or a wait's time-out moves it; then the worker's own
// thread, whose waits only a wake can end.
#include "serial/serial_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datapath/ring_io.h"
#include "serial/serial_port.h"
#include "tests/support/core_fakes.h"
#include "tests/support/fake_device.h"
#include "tests/support/wait_for.h"

namespace vekta {
namespace {

using testing::FakeClock;
using testing::FakeDevice;
using testing::WaitFor;
using Wait = FakeDevice::Wait;

// Bytes that show where a chunk was cut or lost.
std::string Numbered(size_t n) {
  // The pattern repeats after 23 letters, which does not divide the chunk size of 250: the second
  // chunk starts with 'u', since 250 % 23 = 20. A lost, repeated or swapped chunk therefore shows
  // in a comparison.
  std::string text;
  for (size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 23);
  return text;
}

// Holds everything a worker needs, with no thread started: each call of worker.Pass() does one
// cycle, its wait included. The worker is declared last, so it is built after the objects passed
// to it and destroyed before them.
class WorkerPass : public ::testing::Test {
 protected:
  WorkerPass() {
    // Called when a wait runs out without a wake. Moving the clock by the whole time-out lets a
    // test compute times exactly, for instance that a beat lies 1000 ms before the end of a pass.
    device.TimedOut = [this](int ms) {
      timeouts.push_back(ms);
      time.Advance(ms);
    };
  }
  // Sets the link's fields directly and not through SerialPort, so no opening calls appear in the
  // device's records. The unusual framing lets ExpectWentOffline tell that it is kept.
  void GoOnline(const std::string& path = "/dev/ttyUSB0") {
    link.PortFd = FakeDevice::kFd;
    link.SetCurrentPort({path, 115200, "7-E-2"});
    link.LinkState = kOnline;
  }
  void Queue(const std::string& bytes) {
    tx.PushAll(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
  }
  // Takes everything out of the ring, so a second call returns only what has arrived since.
  std::string Received() {
    std::string bytes;
    for (uint8_t b = 0; rx.Pop(b);) bytes += static_cast<char>(b);
    return bytes;
  }
  // Sizes of what each write call was given, which can be more than the device took.
  std::vector<size_t> OfferedSizes() const {
    std::vector<size_t> sizes;
    for (const std::string& offered : device.Offered) sizes.push_back(offered.size());
    return sizes;
  }
  // The state expected after a failed read or write: the error record carries the system error in
  // its first data word, path and rate are cleared, the framing stays, and the descriptor has been
  // closed exactly once. The path is the default of GoOnline.
  void ExpectWentOffline(int code, int systemError) {
    EXPECT_NE(link.LinkState.load(), kOnline);
    EXPECT_EQ(link.TakeLinkError(),
              (LinkErrorRecord{code, "/dev/ttyUSB0", {systemError, 0, 0, 0}}));
    EXPECT_EQ(link.CurrentPort(), (PortSettings{"", 0, "7-E-2"}));
    EXPECT_EQ(device.Closed, std::vector<int>{FakeDevice::kFd});
    EXPECT_EQ(link.PortFd.load(), SerialLink::kNoDescriptor);
    EXPECT_EQ(link.BusyFunction.load(), kBusyNone);
  }

  FakeClock time;
  std::ostringstream traceOut;
  DiagnosticTrace trace{traceOut};
  SerialLink link{time.Now()};
  RxRingBuffer rx;
  TxRingBuffer tx;
  FakeDevice device;
  std::vector<int> timeouts;  // of the waits that no wake ended
  SerialWorker worker{link, rx, tx, trace, device, time.AsClock()};
};

TEST_F(WorkerPass, OfflineTouchesNothingButBeatsAndWaitsOnTheWakeAlone) {
  Queue("typed while offline");
  time.Advance(500);
  worker.Pass();
  EXPECT_EQ(device.ReadCalls, 0);
  EXPECT_TRUE(device.Offered.empty());
  EXPECT_EQ(tx.Pending(), 19);
  // The beat is made before the wait, and the wait then moved the clock by 1000 ms.
  EXPECT_EQ(link.SerialHeartbeat.load(), time.Now() - 1000);
  EXPECT_EQ(timeouts, std::vector<int>{1000});
  // A wait is described by its descriptor, whether it watches for bytes to read, whether it
  // watches for room to write, and its time-out. Offline there is nothing to watch, so only a wake
  // or the time-out can end it.
  EXPECT_EQ(device.Waits, (std::vector<Wait>{{SerialLink::kNoDescriptor, false, false, 1000}}));
}

TEST_F(WorkerPass, ALinkMarkedOnlineWithoutADeviceIsLeftAlone) {
  // Being online is not enough for the worker to act: it also needs a descriptor, and the lack of
  // one is not an error.
  link.LinkState = kOnline;  // as tests of the window do
  Queue("typed");
  worker.Pass();
  EXPECT_EQ(device.ReadCalls, 0);
  EXPECT_TRUE(device.Offered.empty());
  EXPECT_EQ(tx.Pending(), 5);
  EXPECT_EQ(link.LinkState.load(), kOnline);
  EXPECT_EQ(link.TakeLinkError().Code, kErrorNone);
}

TEST_F(WorkerPass, AReadOfNothingEndsTheReadPhaseAtOnce) {
  GoOnline();
  worker.Pass();
  // Nothing is scripted, so the first read brings no bytes. Reading on would only repeat that
  // until the phase was over.
  EXPECT_EQ(device.ReadCalls, 1);
  EXPECT_EQ(link.TakeLinkError().Code, kErrorNone);
  EXPECT_EQ(link.LinkState.load(), kOnline);
  EXPECT_EQ(timeouts, std::vector<int>{SerialWorker::kIdleWaitMs})
      << "a pass that moved nothing waits longest";
}

TEST_F(WorkerPass, AStreamKeepsReadingFor10MsIn250ByteChunks) {
  GoOnline();
  const std::string stream = Numbered(5000);
  device.Reads.push_back({stream});
  // Makes each read take 3 ms, the only thing that moves the clock before the wait.
  device.BeforeRead = [this] { time.Advance(3); };
  const int64_t t0 = time.Now();
  worker.Pass();
  // Reads end at 3, 6, 9 and 12 ms; the phase stops once the clock is past 10 ms.
  EXPECT_EQ(device.ReadCalls, 4);
  // Four reads of 250 bytes each.
  EXPECT_EQ(Received(), stream.substr(0, 1000));
  EXPECT_EQ(link.LastRxTime.load(), t0 + 12);
  EXPECT_EQ(timeouts, std::vector<int>{10}) << "20 - 12 would be less than the 10 ms minimum";
  worker.Pass();
  EXPECT_EQ(Received(), stream.substr(1000, 1000)) << "the rest waits in the device";
}

TEST_F(WorkerPass, AFailedReadClosesTheLinkWithCode24AndTheErrorNumber) {
  GoOnline();
  // A scripted read is made of its bytes and an error number.
  device.Reads.push_back({"", EIO});
  Queue("never sent");
  worker.Pass();
  ExpectWentOffline(kErrorRead, EIO);
  EXPECT_TRUE(device.Offered.empty()) << "nothing is written once offline";
  // The link is already offline when the wait begins, so it is the long one.
  EXPECT_EQ(timeouts, std::vector<int>{SerialWorker::kIdleWaitMs});
}

TEST_F(WorkerPass, AHungUpDeviceCountsAsAFailedRead) {
  GoOnline();
  // No error number is scripted here, yet the record must look the same as after a read that
  // failed with EIO.
  device.HangUp = true;
  worker.Pass();
  ExpectWentOffline(kErrorRead, EIO);
}

TEST_F(WorkerPass, ADeviceWithNothingToGiveRightNowHasNotFailed) {
  GoOnline();
  // EAGAIN means only that no bytes are there yet, so the link must stay online for the next read.
  device.Reads.push_back({"", EAGAIN});
  device.Reads.push_back({"later"});
  worker.Pass();
  EXPECT_EQ(link.LinkState.load(), kOnline);
  worker.Pass();
  EXPECT_EQ(Received(), "later");
}

TEST_F(WorkerPass, WritesUpTo250BytesPerCallUntilTheRingIsEmpty) {
  GoOnline();
  const std::string data = Numbered(600);
  Queue(data);
  worker.Pass();
  // 600 bytes go out as 250 + 250 + 100.
  EXPECT_EQ(OfferedSizes(), (std::vector<size_t>{250, 250, 100}));
  EXPECT_EQ(device.Sent, data);
  EXPECT_TRUE(tx.Empty());
  // The writes took no time on the fake clock. The 20 are the wait that followed, which is short
  // because bytes were moved.
  EXPECT_EQ(link.LastTxTime.load(), time.Now() - 20);
}

TEST_F(WorkerPass, BytesAPartialWriteLeftAreOfferedFirstByTheNextCall) {
  GoOnline();
  const std::string data = Numbered(600);
  Queue(data);
  // An empty result takes all that is offered, and a number takes only that many bytes. After 250
  // and 100 bytes the third call has to start at 350 and can again offer 250, the last of the 600.
  device.WriteScript = {{}, {100}, {}};
  worker.Pass();
  ASSERT_EQ(OfferedSizes(), (std::vector<size_t>{250, 250, 250}));
  EXPECT_EQ(device.Offered[2], data.substr(350, 250));
  EXPECT_EQ(device.Sent, data);
}

TEST_F(WorkerPass, TheWritePhaseEnds10MsAfterTheReadPhase) {
  GoOnline();
  const std::string data = Numbered(2000);
  Queue(data);
  device.BeforeWrite = [this] { time.Advance(4); };
  worker.Pass();
  // Writes end at 4, 8 and 12 ms; no fourth starts at 12.
  EXPECT_EQ(device.Sent, data.substr(0, 750));
  // The pass took 12 ms of its 20, and the 8 that are left are raised to the minimum of 10.
  EXPECT_EQ(timeouts, std::vector<int>{10});
}

TEST_F(WorkerPass, AFullDeviceKeepsTheBytesForTheNextCycle) {
  GoOnline();
  Queue("hello");
  // A result of -1 comes with its error number. The bytes leave the ring only once the device has
  // taken them, so none are lost here.
  device.WriteScript = {{-1, EAGAIN}};
  worker.Pass();
  EXPECT_EQ(link.LinkState.load(), kOnline);
  EXPECT_EQ(device.Offered.size(), 1u) << "no busy loop on a device without room";
  EXPECT_EQ(tx.Pending(), 5);
  // The script is used up, so this write takes everything.
  worker.Pass();
  EXPECT_EQ(device.Sent, "hello");
}

TEST_F(WorkerPass, AFailedWriteClosesTheLinkWithCode25) {
  GoOnline();
  Queue("abc");
  device.WriteScript = {{-1, EIO}};
  worker.Pass();
  ExpectWentOffline(kErrorWrite, EIO);
  EXPECT_EQ(tx.Pending(), 3) << "a failed write consumes nothing";
}

TEST_F(WorkerPass, AFailureAfterTheWindowClosedThePortIsNotReported) {
  GoOnline();
  // Takes the descriptor away while the pass is under way, as closing the port from the window's
  // thread would. The worker must notice this after the failed read and not treat it as a broken
  // link.
  device.BeforeRead = [this] { link.PortFd = SerialLink::kNoDescriptor; };  // closed meanwhile
  device.Reads.push_back({"", EBADF});
  worker.Pass();
  EXPECT_EQ(link.TakeLinkError().Code, kErrorNone);
  // Whoever took the descriptor closes it. A second close could hit an unrelated file that has
  // been given the same number since.
  EXPECT_TRUE(device.Closed.empty());
}

TEST_F(WorkerPass, EachReceivedLfLowersPasteLinesPendingDownToZero) {
  GoOnline();
  // Two line feeds arrive for one pending line, so plain counting would end at -1. The bytes
  // themselves pass through unchanged.
  link.PasteLinesPending = 1;
  device.Reads.push_back({"one\r\ntwo\r\n"});
  worker.Pass();
  EXPECT_EQ(link.PasteLinesPending.load(), 0);
  EXPECT_EQ(Received(), "one\r\ntwo\r\n");
}

TEST_F(WorkerPass, ReceivedChunksAreTracedOnlyInRxDataMode) {
  GoOnline();
  device.Reads.push_back({"quiet"});
  worker.Pass();
  EXPECT_TRUE(traceOut.str().empty());
  trace.SetMode(kDiagnosticsRxData);
  device.Reads.push_back({"shown"});
  worker.Pass();
  std::ostringstream expected;
  DumpRxData(expected, "shown", {});
  // Cuts the first line off both dumps, because the expected one was made with an empty second
  // argument. The byte count is checked on its own below.
  const auto body = [](const std::string& dump) { return dump.substr(dump.find('\n')); };
  EXPECT_NE(traceOut.str().find("5 bytes"), std::string::npos);
  EXPECT_EQ(body(traceOut.str()), body(expected.str()));
}

// Back-pressure: what RxRing has no room for stays in the device, and the full ring's wait does
// not ask for bytes it could not take (a readable device would end it at once).
TEST_F(WorkerPass, AFullRxRingLeavesTheRestInTheDeviceUntilThereIsRoom) {
  GoOnline();
  // The ring is full at kSize - 1 bytes, so this leaves room for two: of "xyz!" the first pass
  // stores "xy" and leaves "z!" in the device.
  const std::string fill(RxRingBuffer::kSize - 3, 'f');
  rx.PushAll(reinterpret_cast<const uint8_t*>(fill.data()), static_cast<int32_t>(fill.size()));
  device.Reads.push_back({"xyz!"});
  worker.Pass();
  EXPECT_EQ(rx.Pending(), RxRingBuffer::kSize - 1);
  // The first flag is false because the ring is full. Once Received() has emptied it, the last
  // pass can read again.
  EXPECT_EQ(device.Waits.back(), (Wait{FakeDevice::kFd, false, false, 20}));
  const int readsWhenFull = device.ReadCalls;
  worker.Pass();
  EXPECT_EQ(device.ReadCalls, readsWhenFull) << "a full ring reads nothing";
  EXPECT_EQ(Received(), fill + "xy");
  worker.Pass();
  EXPECT_EQ(Received(), "z!");
}

TEST_F(WorkerPass, WhilePausedOnlyTheCountdownMoves) {
  GoOnline();
  Queue("held");
  link.WorkerPaused = true;
  link.CycleCountdown = 2;
  const int64_t heartbeat = link.SerialHeartbeat.load();
  // Three passes on a countdown of 2 go 2, 1, 0 and then stay at 0.
  for (int pass = 0; pass < 3; ++pass) worker.Pass();
  EXPECT_EQ(link.CycleCountdown.load(), 0) << "never below 0";
  EXPECT_EQ(device.ReadCalls, 0);
  EXPECT_TRUE(device.Offered.empty());
  // A paused pass does not beat, so the time of the last beat shows no progress during the pause.
  EXPECT_EQ(link.SerialHeartbeat.load(), heartbeat);
  // Paused waits are short, so a caller waiting for the countdown is not held up for a second per
  // pass.
  EXPECT_EQ(timeouts, (std::vector<int>{20, 20, 20}));
  link.WorkerPaused = false;
  link.CycleCountdown = 3;
  worker.Pass();
  EXPECT_EQ(link.CycleCountdown.load(), 2) << "a cycle counts down too";
  EXPECT_EQ(device.Sent, "held");
}

TEST_F(WorkerPass, ReceivedIsToldOncePerReadThatStoredBytes) {
  GoOnline();
  std::vector<int32_t> storedWhenTold;
  // Looks at the ring without emptying it, so the amounts add up: 250, 500 and then 600. The bytes
  // are already stored when the hook runs.
  worker.Received = [&] { storedWhenTold.push_back(rx.Pending()); };
  device.Reads.push_back({"", EAGAIN});
  worker.Pass();
  worker.Pass();  // a read of nothing
  EXPECT_TRUE(storedWhenTold.empty());
  device.Reads.push_back({Numbered(600)});
  worker.Pass();
  EXPECT_EQ(storedWhenTold, (std::vector<int32_t>{250, 500, 600}));
  device.Reads.push_back({"", EIO});
  worker.Pass();
  EXPECT_EQ(storedWhenTold.size(), 3u) << "a failed read stored nothing";
}

TEST_F(WorkerPass, AnIdleWorkerBeatsAndCountsDownAtEveryTimeOut) {
  GoOnline();
  link.CycleCountdown = 3;
  const int64_t t0 = time.Now();
  std::vector<int64_t> beats;
  for (int pass = 0; pass < 3; ++pass) {
    worker.Pass();
    beats.push_back(link.SerialHeartbeat.load() - t0);
  }
  // Each beat is made at the start of its pass, before the wait of 1000 ms. The third wait ends at
  // 3000, but no pass follows to beat then.
  EXPECT_EQ(beats, (std::vector<int64_t>{0, 1000, 2000}));
  EXPECT_EQ(link.CycleCountdown.load(), 0);
  EXPECT_EQ(device.Waits, std::vector<Wait>(3, {FakeDevice::kFd, true, false, 1000}));
}

// An idle worker sleeps a second rather than waking to beat within the 300 ms stall check: the
// check knows when its wait ends. A worker is stuck once it is 300 ms past that end, or 300 ms
// into a pass, even one that a wake began before the wait's time was up.
TEST_F(WorkerPass, AWorkerAsleepInItsWaitIsNotStalled) {
  GoOnline();
  std::vector<bool> stalled;
  // Asks about a moment in the future without moving the clock.
  const auto stalledAfter = [&](int64_t ms) {
    stalled.push_back(link.WorkerStalled(time.Now() + ms));
  };
  device.TimedOut = [&](int timeoutMs) {
    // With a time-out of 1000 the moments are 0, 1300 and 1301 ms after the wait began. Exactly
    // 300 ms past its end is still accepted.
    for (const int64_t ms : {0, timeoutMs + 300, timeoutMs + 301}) stalledAfter(ms);
    time.Advance(timeoutMs);
  };
  worker.Pass();
  EXPECT_EQ(stalled, (std::vector<bool>{false, false, true}));
  stalled.clear();
  // The wait ended by this wake leaves the clock where it is, so its planned end is still a second
  // away when the next pass begins. That pass must be judged by its own start.
  worker.Wake();  // this wait ends at once, long before its time-out
  worker.Pass();
  device.BeforeRead = [&] { stalledAfter(301); };
  worker.Pass();
  // Only the first entry counts: the time-out at the end of this pass adds three more.
  EXPECT_EQ(stalled.front(), true) << "stuck in a read that began 301 ms ago";
  EXPECT_EQ(device.Wakes.load(), 1);
}

TEST_F(WorkerPass, WakesEndOnlyTheWaitTheyCameBefore) {
  GoOnline();
  worker.Wake();
  worker.Wake();
  worker.Pass();
  // Two wakes before one wait end that wait together and are used up by it.
  EXPECT_EQ(device.Wakes.load(), 1);
  EXPECT_TRUE(timeouts.empty());
  worker.Pass();
  EXPECT_EQ(device.Wakes.load(), 1) << "a wake left raised would keep the worker spinning";
  EXPECT_EQ(timeouts, std::vector<int>{SerialWorker::kIdleWaitMs});
}

// One situation and the single wait it must lead to. The name also becomes the name of the test.
struct WaitCase {
  const char* name;
  bool online, paused;
  size_t queued;
  std::deque<FakeDevice::WriteResult> writes;
  int msPerWrite;
  Wait expected;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* out) {
  *out << c.name;
}

class WorkerWait : public WorkerPass, public ::testing::WithParamInterface<WaitCase> {};

// The device's readiness to write is asked for only while bytes are left over: a device with
// room would otherwise end every wait at once. Only a pass that moved nothing waits a second.
TEST_P(WorkerWait, AsksForRoomToWriteOnlyWhileBytesAreLeftOverAndWaitsLongOnlyWhenIdle) {
  const WaitCase& c = GetParam();
  if (c.online) GoOnline();
  link.WorkerPaused = c.paused;
  Queue(Numbered(c.queued));
  device.WriteScript = c.writes;
  // Lets a row use up the write phase with slow writes.
  device.BeforeWrite = [&] { time.Advance(c.msPerWrite); };
  worker.Pass();
  EXPECT_EQ(device.Waits, std::vector<Wait>{c.expected});
}

constexpr int kFd = FakeDevice::kFd;
constexpr int kNone = SerialLink::kNoDescriptor;

// In "PartlyTaken" 350 of 600 bytes are taken before the device is full, and in "PhaseOver" three
// writes of 4 ms send 750 of 1000, so both have 250 bytes left and watch for room. "DeviceFull"
// moves nothing, but its leftover bytes keep the wait short. "Paused" passes no descriptor
// although the link is online, so device activity cannot end its wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerWait,
    ::testing::Values(
        WaitCase{"Idle", true, false, 0, {}, 0, {kFd, true, false, 1000}},
        WaitCase{"AllTaken", true, false, 600, {}, 0, {kFd, true, false, 20}},
        WaitCase{
            "PartlyTaken", true, false, 600, {{}, {100}, {-1, EAGAIN}}, 0, {kFd, true, true, 20}},
        WaitCase{"DeviceFull", true, false, 5, {{-1, EAGAIN}}, 0, {kFd, true, true, 20}},
        WaitCase{"PhaseOver", true, false, 1000, {}, 4, {kFd, true, true, 10}},
        WaitCase{"Offline", false, false, 5, {}, 0, {kNone, false, false, 1000}},
        WaitCase{"Paused", true, true, 5, {}, 0, {kNone, false, false, 20}}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// The worker on its own thread, over a device whose waits only a wake ends (short of a bound
// that only a missing wake reaches).
class WorkerThread : public ::testing::Test {
 protected:
  // Connects the ring and the port to the worker as the tests need it: a queued byte or a change
  // of the port ends the worker's wait. The long bound makes a missing wake show up as a count in
  // timedOut, which is atomic because the worker's thread raises it.
  WorkerThread() {
    device.WakeWaitMs = 20'000;
    device.TimedOut = [this](int) { ++timedOut; };
    rings.TxQueued = [this] { worker->Wake(); };
    port.WakeWorker = [this] { worker->Wake(); };
  }
  // The port is opened before the thread starts, so the very first pass finds the link online. The
  // tests begin once the worker has reached a wait.
  void SetUp() override {
    port.OpenPort("/dev/ttyUSB0", 115200, 8, 0, 1);
    ASSERT_TRUE(link.Online());
    worker->Start();
    ASSERT_TRUE(WaitFor([this] { return device.WaitCalls > 0; })) << "the worker waits";
  }

  FakeClock time;
  std::ostringstream traceOut;
  DiagnosticTrace trace{traceOut};
  SerialLink link{time.Now()};
  RxRingBuffer rx;
  TxRingBuffer tx;
  FakeDevice device;
  std::atomic<int> timedOut{0};
  RingIo rings{rx, tx, time.AsClock(), [] {}};
  SerialPort port{link, device, time.AsClock()};
  // Held by pointer so that a test can destroy it early. It is declared last, so that its thread
  // is gone before the device and the rings it uses.
  std::unique_ptr<SerialWorker> worker =
      std::make_unique<SerialWorker>(link, rx, tx, trace, device, time.AsClock());
};

TEST_F(WorkerThread, APutWakesTheWorkerToWriteIt) {
  ASSERT_TRUE(rings.TxPut("key"));
  // The limit is half the bound of a wait, so without a wake this fails before the wait runs out.
  // The ring is emptied only after the device has taken the bytes, so Sent is complete by then.
  ASSERT_TRUE(WaitFor([this] { return tx.Empty(); }, 10'000));
  EXPECT_EQ(device.Sent, "key");
  EXPECT_EQ(timedOut.load(), 0);
}

TEST_F(WorkerThread, ClosingThePortCountsTheWorkerOutByWakingIt) {
  // Closing waits for worker cycles to bring CycleCountdown to 0. A sleeping worker makes none, so
  // the port has to wake it first.
  port.ClosePort();
  EXPECT_EQ(link.CycleCountdown.load(), 0) << "not given up on after its 300 ms bound";
  EXPECT_EQ(device.Closed, std::vector<int>{FakeDevice::kFd});
}

TEST_F(WorkerThread, DestroyingTheWorkerEndsItsWait) {
  // Destruction has to end the wait and the thread. Otherwise it would block here until the bound
  // of 20 seconds had passed and timedOut had been raised.
  worker.reset();
  EXPECT_EQ(timedOut.load(), 0) << "the wait ran out instead";
}

}  // namespace
}  // namespace vekta

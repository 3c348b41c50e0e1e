// One pass of the worker at a time, on the test's thread, against a scripted device and a
// clock that moves only when the device or the sleep moves it.
#include "serial/serial_worker.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/core_fakes.h"
#include "tests/support/fake_device.h"

namespace vekta {
namespace {

using testing::FakeClock;
using testing::FakeDevice;

// Bytes that show where a chunk was cut or lost.
std::string Numbered(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 23);
  return text;
}

class WorkerPass : public ::testing::Test {
 protected:
  void GoOnline(const std::string& path = "/dev/ttyUSB0") {
    link.PortFd = FakeDevice::kFd;
    link.SetCurrentPort({path, 115200, "7-E-2"});
    link.LinkState = kOnline;
  }
  void Queue(const std::string& bytes) {
    tx.PushAll(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
  }
  std::string Received() {
    std::string bytes;
    for (uint8_t b = 0; rx.Pop(b);) bytes += static_cast<char>(b);
    return bytes;
  }
  std::vector<size_t> OfferedSizes() const {
    std::vector<size_t> sizes;
    for (const std::string& offered : device.Offered) sizes.push_back(offered.size());
    return sizes;
  }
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
  std::vector<int> sleeps;
  SerialWorker worker{link, rx, tx, trace, device, time.AsClock(), [this](int ms) {
                        sleeps.push_back(ms);
                        time.Advance(ms);
                      }};
};

TEST_F(WorkerPass, OfflineTouchesNothingButBeatsAndSleepsTwentyMs) {
  Queue("typed while offline");
  time.Advance(500);
  worker.Pass();
  EXPECT_EQ(device.ReadCalls, 0);
  EXPECT_TRUE(device.Offered.empty());
  EXPECT_EQ(tx.Pending(), 19);
  EXPECT_EQ(link.SerialHeartbeat.load(), time.Now() - 20);
  EXPECT_EQ(sleeps, std::vector<int>{20});
}

TEST_F(WorkerPass, ALinkMarkedOnlineWithoutADeviceIsLeftAlone) {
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
  EXPECT_EQ(device.ReadCalls, 1);
  EXPECT_EQ(link.TakeLinkError().Code, kErrorNone);
  EXPECT_EQ(link.LinkState.load(), kOnline);
  EXPECT_EQ(sleeps, std::vector<int>{20});
}

TEST_F(WorkerPass, AStreamKeepsReadingFor10MsIn250ByteChunks) {
  GoOnline();
  const std::string stream = Numbered(5000);
  device.Reads.push_back({stream});
  device.BeforeRead = [this] { time.Advance(3); };
  const int64_t t0 = time.Now();
  worker.Pass();
  // Reads end at 3, 6, 9 and 12 ms; the phase stops once the clock is past 10 ms.
  EXPECT_EQ(device.ReadCalls, 4);
  EXPECT_EQ(Received(), stream.substr(0, 1000));
  EXPECT_EQ(link.LastRxTime.load(), t0 + 12);
  EXPECT_EQ(sleeps, std::vector<int>{10}) << "20 - 12 would be less than the 10 ms minimum";
  worker.Pass();
  EXPECT_EQ(Received(), stream.substr(1000, 1000)) << "the rest waits in the device";
}

TEST_F(WorkerPass, AFailedReadClosesTheLinkWithCode24AndTheErrorNumber) {
  GoOnline();
  device.Reads.push_back({"", EIO});
  Queue("never sent");
  worker.Pass();
  ExpectWentOffline(kErrorRead, EIO);
  EXPECT_TRUE(device.Offered.empty()) << "nothing is written once offline";
  EXPECT_EQ(sleeps, std::vector<int>{20});
}

TEST_F(WorkerPass, AHungUpDeviceCountsAsAFailedRead) {
  GoOnline();
  device.HangUp = true;
  worker.Pass();
  ExpectWentOffline(kErrorRead, EIO);
}

TEST_F(WorkerPass, ADeviceWithNothingToGiveRightNowHasNotFailed) {
  GoOnline();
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
  EXPECT_EQ(OfferedSizes(), (std::vector<size_t>{250, 250, 100}));
  EXPECT_EQ(device.Sent, data);
  EXPECT_TRUE(tx.Empty());
  EXPECT_EQ(link.LastTxTime.load(), time.Now() - 20);
}

TEST_F(WorkerPass, BytesAPartialWriteLeftAreOfferedFirstByTheNextCall) {
  GoOnline();
  const std::string data = Numbered(600);
  Queue(data);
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
  EXPECT_EQ(sleeps, std::vector<int>{10});
}

TEST_F(WorkerPass, AFullDeviceKeepsTheBytesForTheNextCycle) {
  GoOnline();
  Queue("hello");
  device.WriteScript = {{-1, EAGAIN}};
  worker.Pass();
  EXPECT_EQ(link.LinkState.load(), kOnline);
  EXPECT_EQ(device.Offered.size(), 1u) << "no busy loop on a device without room";
  EXPECT_EQ(tx.Pending(), 5);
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
  device.BeforeRead = [this] { link.PortFd = SerialLink::kNoDescriptor; };  // closed meanwhile
  device.Reads.push_back({"", EBADF});
  worker.Pass();
  EXPECT_EQ(link.TakeLinkError().Code, kErrorNone);
  EXPECT_TRUE(device.Closed.empty());
}

TEST_F(WorkerPass, EachReceivedLfLowersPasteLinesPendingDownToZero) {
  GoOnline();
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
  const auto body = [](const std::string& dump) { return dump.substr(dump.find('\n')); };
  EXPECT_NE(traceOut.str().find("5 bytes"), std::string::npos);
  EXPECT_EQ(body(traceOut.str()), body(expected.str()));
}

TEST_F(WorkerPass, AFullRxRingDropsWhatDoesNotFit) {
  GoOnline();
  const std::string fill(RxRingBuffer::kSize - 3, 'f');
  rx.PushAll(reinterpret_cast<const uint8_t*>(fill.data()), static_cast<int32_t>(fill.size()));
  device.Reads.push_back({"xyz!"});
  worker.Pass();
  EXPECT_EQ(rx.Pending(), RxRingBuffer::kSize - 1);
  EXPECT_EQ(Received(), fill + "xy");
}

TEST_F(WorkerPass, WhilePausedOnlyTheCountdownMoves) {
  GoOnline();
  Queue("held");
  link.WorkerPaused = true;
  link.CycleCountdown = 2;
  const int64_t heartbeat = link.SerialHeartbeat.load();
  for (int pass = 0; pass < 3; ++pass) worker.Pass();
  EXPECT_EQ(link.CycleCountdown.load(), 0) << "never below 0";
  EXPECT_EQ(device.ReadCalls, 0);
  EXPECT_TRUE(device.Offered.empty());
  EXPECT_EQ(link.SerialHeartbeat.load(), heartbeat);
  EXPECT_EQ(sleeps, (std::vector<int>{20, 20, 20}));
  link.WorkerPaused = false;
  link.CycleCountdown = 3;
  worker.Pass();
  EXPECT_EQ(link.CycleCountdown.load(), 2) << "a cycle counts down too";
  EXPECT_EQ(device.Sent, "held");
}

}  // namespace
}  // namespace vekta

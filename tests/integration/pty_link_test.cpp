// The serial link against real pseudo-terminals, with the worker thread running: what the
// device really got, bytes both ways, a full device, the far end going away, a vanished path,
// and closing while the worker is paused or stuck.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "serial/link_error_timer.h"
#include "serial/link_messages.h"
#include "tests/support/link_rig.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/wait_for.h"

namespace vekta {
namespace {

using testing::LinkRig;
using testing::PseudoTerminal;
using testing::WaitFor;
using Steady = std::chrono::steady_clock;

// The real calls, watched: what the line was set to, how writes went, and a read that can be
// made to hang or a configuration that can be made to fail.
class WatchedDevice final : public PosixDeviceCalls {
 public:
  // Runs on the worker thread. When stalling is on, it announces that it is stuck and sleeps until
  // Release, then makes the real call. The predicate covers a release that came before the wait,
  // and since release_ stays set, later reads pass straight through.
  ssize_t Read(int fd, uint8_t* bytes, size_t max) override {
    if (StallReads) {
      std::unique_lock lock(mutex_);
      stalled_ = true;
      released_.wait(lock, [this] { return release_; });
    }
    return PosixDeviceCalls::Read(fd, bytes, max);
  }
  ssize_t Write(int fd, const uint8_t* bytes, size_t count) override {
    const ssize_t n = PosixDeviceCalls::Write(fd, bytes, count);
    if (n > 0 && static_cast<size_t>(n) < count) ++PartialWrites;
    // errno is examined directly after the call, before other code can change it. EAGAIN means
    // that the device had no room for even one byte, whereas the line above counts writes that
    // were cut short.
    if (n < 0 && errno == EAGAIN) ++FullDeviceWrites;
    return n;
  }
  int SetAttributes(int fd, const termios& attributes) override {
    // Recorded before the call and before the forced failure, so a test can see what was asked for
    // even if the device refuses or alters it.
    Requested = attributes;
    if (FailAttributes) return errno = EINVAL, -1;
    return PosixDeviceCalls::SetAttributes(fd, attributes);
  }

  // The flag is written on the worker thread and read on the test thread, hence the lock.
  bool Stalled() {
    std::lock_guard lock(mutex_);
    return stalled_;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }

  bool StallReads = false;  // set before the worker starts
  bool FailAttributes = false;
  termios Requested{};
  // Atomic because the worker counts while the test thread polls.
  std::atomic<int> PartialWrites{0}, FullDeviceWrites{0};

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool stalled_ = false, release_ = false;
};

class PtyLink : public ::testing::Test {
 protected:
  // The pseudo-terminal is checked first; if it could not be made, the worker is not started and
  // the test body does not run.
  void SetUp() override {
    ASSERT_TRUE(pty.Ok());
    rig->Worker.Start();
  }
  void Open(const std::string& path, int rate = 115200) { rig->Port.OpenPort(path, rate, 8, 0, 1); }
  // A timeout is not reported here: the bytes that did arrive are returned, and the caller's
  // comparison then shows what is missing. It empties the ring, so more than count bytes may come
  // back.
  std::string TakeReceived(size_t count) {
    std::string bytes;
    WaitFor([&] { return static_cast<size_t>(rig->Rx.Pending()) >= count; });
    for (uint8_t b = 0; rig->Rx.Pop(b);) bytes += static_cast<char>(b);
    return bytes;
  }
  // The result of PushAll is not passed on, so a caller must queue no more than the ring has room
  // for.
  void Queue(const std::string& bytes) {
    rig->Tx.PushAll(reinterpret_cast<const uint8_t*>(bytes.data()),
                    static_cast<int32_t>(bytes.size()));
  }

  // The rig is declared last and so destroyed first, while the device it was given and the
  // pseudo-terminal still exist.
  PseudoTerminal pty;
  WatchedDevice device;
  std::unique_ptr<LinkRig> rig = std::make_unique<LinkRig>(device);
};

TEST_F(PtyLink, OpensAndClosesAtSeveralRatesAndFramings) {
  struct Case {
    int rate, dataBits, parity, stopBits;
    speed_t speed;
    tcflag_t framing;
    const char* text;
  };
  // Parity 1 is odd and 2 is even, and two stop bits set CSTOPB. The last row asks for 12345 baud,
  // which has no speed constant, and expects the line to run at 38400.
  const Case cases[] = {
      {115200, 8, 0, 1, B115200, CS8, "8-N-1"},
      {4000000, 7, 2, 2, B4000000, CS7 | PARENB | CSTOPB, "7-E-2"},
      {50, 5, 1, 1, B50, CS5 | PARENB | PARODD, "5-O-1"},
      {12345, 8, 0, 1, B38400, CS8, "8-N-1"},
  };
  for (const Case& c : cases) {
    rig->Port.OpenPort(pty.Path, c.rate, c.dataBits, c.parity, c.stopBits);
    ASSERT_TRUE(rig->Online()) << c.text;
    const termios t = pty.Attributes();
    EXPECT_EQ(cfgetispeed(&t), c.speed) << c.rate;
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.rate;
    // CLOCAL and CREAD must be set, CSTOPB must match the case, and hardware flow control and
    // hang-up on close must be off.
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD | CSTOPB | CRTSCTS | HUPCL),
              CLOCAL | CREAD | (c.framing & CSTOPB));
    // No input, output or local flag may remain, or the terminal would translate line ends, echo,
    // or act on control bytes. With VMIN and VTIME both 0, a read returns at once even when
    // nothing has arrived.
    EXPECT_EQ(t.c_iflag | t.c_oflag | t.c_lflag, 0u);
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
    // A pseudo-terminal always keeps eight bits without parity, so the size and parity are
    // checked on what was asked of it.
    EXPECT_EQ(device.Requested.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB), c.framing) << c.text;
    // The link reports the rate really used, not the one requested.
    EXPECT_EQ(rig->Link.CurrentPort(), (PortSettings{pty.Path, SupportedRate(c.rate), c.text}));
    rig->Port.ClosePort();
    EXPECT_FALSE(rig->Online());
    EXPECT_EQ(rig->Link.PortFd.load(), SerialLink::kNoDescriptor);
  }
  // Checked after all four rounds: an ordinary open and close must leave no error behind.
  EXPECT_EQ(rig->Link.TakeLinkError().Code, kErrorNone);
}

TEST_F(PtyLink, CarriesBytesBothWays) {
  Open(pty.Path);
  const int64_t before = SteadyClockMs();
  std::string board = "READY\r\n";
  // 7 shares no factor with 256, so 256 steps pass through each byte value once and 2000 steps
  // repeat them. Among them are carriage return and the XON and XOFF codes, which a line with
  // translation or software flow control would change or swallow.
  for (int i = 0; i < 2000; ++i) board += static_cast<char>(i * 7);  // every byte value
  ASSERT_TRUE(pty.Write(board));
  EXPECT_EQ(TakeReceived(board.size()), board);
  EXPECT_GE(rig->Link.LastRxTime.load(), before);

  Queue("10 PRINT \"HI\"\r");
  EXPECT_EQ(pty.Read(14), "10 PRINT \"HI\"\r");
  EXPECT_TRUE(WaitFor([&] { return rig->Tx.Empty(); }));
  EXPECT_GE(rig->Link.LastTxTime.load(), before);
}

TEST_F(PtyLink, AFullDeviceTakesPartOfAWriteAndLaterTheRest) {
  Open(pty.Path);
  std::string stream;
  // The i / 251 term shifts the letter pattern as it goes along, so that a lost or repeated block
  // is unlikely to go unnoticed.
  for (int i = 0; i < 200'000; ++i) stream += static_cast<char>('A' + (i * 31 + i / 251) % 26);
  std::thread typist([&] {
    for (size_t queued = 0; queued < stream.size();) {
      // The ring holds at most kSize - 1 bytes. Taking the least of the room, the remaining text
      // and 1000 means that no push exceeds the room; when the ring is full, n is 0 and the thread
      // sleeps for a moment before it tries again.
      const size_t room = TxRingBuffer::kSize - 1 - static_cast<size_t>(rig->Tx.Pending());
      const size_t n = std::min({room, stream.size() - queued, size_t{1000}});
      Queue(stream.substr(queued, n));
      queued += n;
      if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // The board reads nothing until the device has filled up.
  EXPECT_TRUE(WaitFor([&] { return device.FullDeviceWrites > 0; }, 5000));
  // Reading starts after the device has refused a write, so this text contains writes that were
  // cut short and resumed. An exact match shows that the rest was sent once, in its place.
  EXPECT_EQ(pty.Read(stream.size(), 5000), stream);
  // The thread uses the stream and the rig by reference, so it must end before they go away.
  typist.join();
  EXPECT_GT(device.PartialWrites.load(), 0);
  EXPECT_TRUE(rig->Online()) << "a full device is no failure";
}

// A window that stops taking bytes (painting slowly, or paused with Scroll Lock) holds the
// board back instead of losing what it sent: the worker stops reading while the ring is full,
// the pseudo-terminal fills and the board's writes wait, and every byte arrives in order after.
TEST_F(PtyLink, AFloodIntoAWindowThatTakesNothingLosesNoByte) {
  Open(pty.Path);
  std::string flood;
  // Counting numbers with commas make each stretch of the flood distinct, so a gap or a swap
  // changes the text.
  for (int i = 0; flood.size() < 1'000'000; ++i) flood += std::to_string(i) + ',';
  std::atomic<bool> sent{false};
  std::thread board([&] {
    // pty.Write waits when the pseudo-terminal is full, which is how the board feels the pressure.
    // It needs its own thread, since this one must be free to watch the ring and empty it later.
    for (size_t at = 0; at < flood.size(); at += 4096) pty.Write(flood.substr(at, 4096));
    sent = true;
  });
  ASSERT_TRUE(WaitFor([&] { return rig->Rx.Room() == 0; }, 10'000)) << "the ring fills";
  // Gives the board time to finish if bytes were being dropped; with the worker holding back, it
  // must still be waiting after the pause.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(sent) << "the board is held back";
  std::string received;
  WaitFor(
      [&] {
        // The condition itself empties the ring on each poll, which makes room for the worker to
        // read on and for the board to write on.
        for (uint8_t b = 0; rig->Rx.Pop(b);) received += static_cast<char>(b);
        return received.size() >= flood.size();
      },
      20'000);
  board.join();
  EXPECT_EQ(received.size(), flood.size());
  // Compared as a bool so that a failure prints the message and not two strings of about a
  // megabyte.
  EXPECT_TRUE(received == flood) << "the bytes arrived out of order or changed";
  EXPECT_TRUE(rig->Online());
}

TEST_F(PtyLink, TheFarEndClosingEndsTheLinkWithAReadError) {
  Open(pty.Path);
  pty.CloseMaster();
  ASSERT_TRUE(WaitFor([&] { return !rig->Online(); }));
  // The record keeps the path and the system's error number, although the link has already cleared
  // its own port by then.
  EXPECT_EQ(rig->Link.TakeLinkError(), (LinkErrorRecord{kErrorRead, pty.Path, {EIO, 0, 0, 0}}));
  EXPECT_EQ(rig->Link.CurrentPort().Path, "");
  EXPECT_EQ(rig->Link.PortFd.load(), SerialLink::kNoDescriptor);
}

TEST_F(PtyLink, AVanishedDevicePathClosesTheLinkWithTheUsbHint) {
  // The process id in the name keeps test runs at the same time apart. The link is opened through
  // a symbolic link, so the path can vanish while the pseudo-terminal behind it stays alive.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vekta-link-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string link = (folder / "board").string();
  std::filesystem::create_symlink(pty.Path, link);
  Open(link);
  ASSERT_TRUE(rig->Online());
  EXPECT_TRUE(TakeLinkMessages(rig->Link, rig->Port, "").empty());

  std::filesystem::remove_all(folder);
  // Reads on the open descriptor do not fail here, so the loss shows only in the missing path.
  // This call both reports it and closes the link, and the call after it finds nothing more to
  // say.
  EXPECT_EQ(TakeLinkMessages(rig->Link, rig->Port, ""),
            std::vector<std::string>{MissingDeviceMessage(link)});
  EXPECT_FALSE(rig->Online());
  EXPECT_EQ(rig->Link.CurrentPort().Path, "");
  EXPECT_TRUE(TakeLinkMessages(rig->Link, rig->Port, "").empty());
}

TEST_F(PtyLink, ClosingWaitsForThePausedWorkersIdlePasses) {
  Open(pty.Path);
  // Paused after opening, so the worker is running but idle when the close asks for its passes. A
  // countdown of 0 shows that it still counted them.
  rig->Link.WorkerPaused = true;
  rig->Port.ClosePort();
  EXPECT_EQ(rig->Link.CycleCountdown.load(), 0) << "the handshake ended it, not the 300 ms bound";
  EXPECT_FALSE(rig->Online());
  rig->Link.WorkerPaused = false;
}

TEST_F(PtyLink, OpenFailuresLeaveTheirCodesAndTheLinkOffline) {
  Open("/dev/vektalink-no-such-device");
  EXPECT_EQ(rig->Link.TakeLinkError(),
            (LinkErrorRecord{kErrorOpen, "/dev/vektalink-no-such-device", {}}));
  // The three failures come from successive stages of opening: the open call, the flush and the
  // configuration. Each error is taken before the next attempt, so the codes cannot mix.
  Open("/dev/null");  // opens, but is no terminal: flushing fails
  EXPECT_EQ(rig->Link.TakeLinkError(), (LinkErrorRecord{kErrorFlush, "/dev/null", {}}));
  device.FailAttributes = true;
  Open(pty.Path);
  EXPECT_EQ(rig->Link.TakeLinkError(), (LinkErrorRecord{kErrorConfigure, pty.Path, {}}));
  EXPECT_FALSE(rig->Online());
  EXPECT_EQ(rig->Link.PortFd.load(), SerialLink::kNoDescriptor);
}

TEST_F(PtyLink, ModemLineRequestsThePtyRefusesAreIgnored) {
  Open(pty.Path);
  // A pseudo-terminal has no DTR or RTS lines, so these requests fail. That must neither close the
  // link nor record an error; reading the lines back yields no value.
  rig->Port.ChangeModemLines(kLineDtr | kLineRts, true);
  rig->Port.ChangeModemLines(kLineRts, false);
  EXPECT_TRUE(rig->Online());
  EXPECT_EQ(rig->Port.ModemLines(), std::nullopt) << "the status line shows --- for these";
  EXPECT_EQ(rig->Link.TakeLinkError().Code, kErrorNone);
}

// A worker stuck in a device call must not hold the window for more than 300 ms.
TEST(PtyLinkStuckWorker, ClosingGivesUpAfter300MsAndClosesAnyway) {
  PseudoTerminal pty;
  WatchedDevice device;
  // Set before the worker starts, which is why this test does without the fixture: its SetUp
  // starts the worker at once.
  device.StallReads = true;
  auto rig = std::make_unique<LinkRig>(device);
  rig->Worker.Start();
  rig->Port.OpenPort(pty.Path, 115200, 8, 0, 1);
  // The close must begin while the worker is inside the read, otherwise the handshake could finish
  // normally.
  ASSERT_TRUE(WaitFor([&] { return device.Stalled(); }));

  const auto start = Steady::now();
  rig->Port.ClosePort();
  const auto waited = Steady::now() - start;
  // The lower limit shows that the whole wait was used, and the generous upper one allows for a
  // slow machine. The countdown is then still above or below 0, so the worker did not complete the
  // handshake.
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_LT(waited, std::chrono::seconds(5));
  EXPECT_NE(rig->Link.CycleCountdown.load(), 0);
  EXPECT_FALSE(rig->Online());
  EXPECT_EQ(rig->Link.PortFd.load(), SerialLink::kNoDescriptor);

  // Taken before the release, so a later heartbeat proves that the worker has left the stalled
  // read and its loop runs again.
  const int64_t stuckSince = rig->Link.SerialHeartbeat.load();
  device.Release();
  ASSERT_TRUE(WaitFor([&] { return rig->Link.SerialHeartbeat.load() > stuckSince; }));
  EXPECT_EQ(rig->Link.TakeLinkError().Code, kErrorNone) << "its own close failed that read";
}

}  // namespace
}  // namespace vekta

/*
 * Runs SerialPort against a scripted device and checks what it leaves in the shared SerialLink:
 * the online state, the descriptor, the busy function, the current and remembered settings and the
 * error record. Opening passes through several device calls, and the link goes online only when
 * the required ones have succeeded. The tests also cover opening twice, closing twice and requests
 * made while offline.
 */
#include "serial/serial_port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "tests/support/fake_link.h"

namespace vekta {
namespace {

using testing::FakeDevice;

// The device, link, port and clock used below, and Online(), come from FakeLink.
class PortLifecycle : public ::testing::Test, public testing::FakeLink {};

TEST_F(PortLifecycle, ConfiguresARawLineForEveryFramingAndRate) {
  struct Case {
    int rate, dataBits, parity, stopBits;
    speed_t speed;
    tcflag_t flags;  // size, parity and stop bits
    PortSettings opened;
  };
  // The later rows hold values the line cannot take. An unknown rate becomes 38400 in the settings
  // too, but 9 data bits and 3 stop bits only fall back on the device, to CS8 and one stop bit,
  // while the stored text stays "9-N-3".
  const Case cases[] = {
      {115200, 8, 0, 1, B115200, CS8, {"/dev/ttyUSB0", 115200, "8-N-1"}},
      {9600, 7, 2, 2, B9600, CS7 | PARENB | CSTOPB, {"/dev/ttyUSB0", 9600, "7-E-2"}},
      {50, 5, 1, 1, B50, CS5 | PARENB | PARODD, {"/dev/ttyUSB0", 50, "5-O-1"}},
      {4000000, 6, 0, 2, B4000000, CS6 | CSTOPB, {"/dev/ttyUSB0", 4000000, "6-N-2"}},
      {12345, 8, 0, 1, B38400, CS8, {"/dev/ttyUSB0", 38400, "8-N-1"}},
      {49, 8, 0, 1, B38400, CS8, {"/dev/ttyUSB0", 38400, "8-N-1"}},
      {115200, 8, -1, 1, B115200, CS8, {"/dev/ttyUSB0", 115200, "8-N-1"}},
      {115200, 9, 0, 3, B115200, CS8, {"/dev/ttyUSB0", 115200, "9-N-3"}},
  };
  for (const Case& c : cases) {
    // The same port object is opened again in each round, so the settings of one case must not
    // linger in the next.
    port.OpenPort("/dev/ttyUSB0", c.rate, c.dataBits, c.parity, c.stopBits);
    ASSERT_TRUE(Online()) << c.opened.Framing;
    const termios& t = device.Attributes;
    // The whole word is compared, so a stray flag fails as well. Even parity is PARENB alone;
    // PARODD is added for odd.
    EXPECT_EQ(t.c_cflag, c.speed | CLOCAL | CREAD | c.flags) << c.rate << " " << c.opened.Framing;
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    // The joined value is 0 only if each of the four fields is.
    EXPECT_EQ(t.c_iflag | t.c_oflag | t.c_lflag | t.c_line, 0u);
    for (const cc_t control : t.c_cc) EXPECT_EQ(control, 0) << "VMIN and VTIME are 0 too";
    EXPECT_EQ(link.CurrentPort(), c.opened);
    EXPECT_EQ(link.RememberedPort(), c.opened);
  }
}

TEST_F(PortLifecycle, GoesOnlineOnlyAfterEveryStepShowingWhatItDoes) {
  std::vector<int> busy;
  // Runs inside the device calls, so it sees the state another thread would see if a call hung
  // there.
  device.DuringCall = [&] {
    busy.push_back(link.BusyFunction.load());
    EXPECT_FALSE(Online());
  };
  int64_t openedAt = 0;
  port.Opened = [&openedAt](int64_t now) { openedAt = now; };
  // Moves the clock away from the moment the link was made, so that the times checked below can
  // only come from opening.
  time.Advance(777);
  port.OpenPort("/dev/ttyACM0", 115200, 8, 0, 1);
  EXPECT_EQ(busy, (std::vector<int>{kBusyOpen, kBusyIoControl, kBusyFlush, kBusySetAttributes}));
  EXPECT_EQ(link.BusyFunction.load(), kBusyNone);
  EXPECT_TRUE(Online());
  EXPECT_EQ(link.PortFd.load(), FakeDevice::kFd);
  EXPECT_EQ(openedAt, time.Now()) << "the escape time restarts and the screen resumes";
  EXPECT_EQ(link.LastRxTime.load(), time.Now());
  EXPECT_EQ(link.LastTxTime.load(), time.Now());
}

// Woken before the link is online, the worker would find nothing to wait on but its time-out.
TEST_F(PortLifecycle, WakesTheWorkerOnceThePortIsOnline) {
  std::vector<bool> onlineWhenWoken;
  port.WakeWorker = [&] { onlineWhenWoken.push_back(Online()); };
  port.OpenPort("/dev/ttyACM0", 115200, 8, 0, 1);
  // One element proves a single wake, and its value proves that the link was online by then.
  EXPECT_EQ(onlineWhenWoken, std::vector<bool>{true});
}

TEST_F(PortLifecycle, AnExclusiveUseRefusalIsIgnored) {
  device.ExclusiveError = EBUSY;
  port.OpenPort("/dev/ttyUSB0", 115200, 8, 0, 1);
  EXPECT_TRUE(Online());
  EXPECT_EQ(link.TakeLinkError().Code, kErrorNone);
}

TEST_F(PortLifecycle, EachFailingStepLeavesItsCodeAndTheLinkOffline) {
  struct Case {
    // A pointer to member picks the error field to set, so one loop covers all three steps.
    int FakeDevice::*error;
    int code;
    bool descriptorClosed;
  };
  // A failed open yields no descriptor. The later steps fail with one in hand and have to close
  // it, or it would leak.
  const Case cases[] = {
      {&FakeDevice::OpenError, kErrorOpen, false},
      {&FakeDevice::FlushError, kErrorFlush, true},
      {&FakeDevice::AttributesError, kErrorConfigure, true},
  };
  for (const Case& c : cases) {
    // A device of its own per case keeps Closed free of entries from the case before; the link is
    // shared.
    FakeDevice failing;
    failing.*c.error = EIO;
    SerialPort failingPort{link, failing, time.AsClock()};
    link.SetRememberedPort({"/dev/ttyS0", 9600, "8-N-1"});
    failingPort.OpenPort("/dev/ttyUSB7", 115200, 8, 0, 1);
    EXPECT_FALSE(Online()) << c.code;
    // The four data words stay zero: a failure while opening does not record the system error
    // number, here EIO.
    EXPECT_EQ(link.TakeLinkError(), (LinkErrorRecord{c.code, "/dev/ttyUSB7", {}}));
    EXPECT_EQ(failing.Closed,
              c.descriptorClosed ? std::vector<int>{FakeDevice::kFd} : std::vector<int>{});
    EXPECT_EQ(link.PortFd.load(), SerialLink::kNoDescriptor);
    EXPECT_EQ(link.CurrentPort().Path, "");
    EXPECT_EQ(link.RememberedPort().Path, "/dev/ttyS0") << "only a success is remembered";
  }
}

TEST_F(PortLifecycle, OpeningAgainClosesTheOpenPortFirst) {
  port.OpenPort("/dev/ttyUSB0", 115200, 8, 0, 1);
  port.OpenPort("/dev/ttyUSB1", 9600, 8, 0, 1);
  // One entry only, for the first port; the second is still open.
  EXPECT_EQ(device.Closed, std::vector<int>{FakeDevice::kFd});
  EXPECT_EQ(device.Opened, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1"}));
  EXPECT_EQ(link.CurrentPort().Path, "/dev/ttyUSB1");
}

TEST_F(PortLifecycle, ClosingForgetsPathAndRateButKeepsTheFraming) {
  port.OpenPort("/dev/ttyUSB0", 115200, 7, 1, 1);
  std::vector<int> busy;
  // Set after opening, so that only the calls made by closing are recorded.
  device.DuringCall = [&] { busy.push_back(link.BusyFunction.load()); };
  port.ClosePort();
  EXPECT_FALSE(Online());
  EXPECT_EQ(busy, std::vector<int>{kBusyClose});
  // The remembered settings keep path and rate, so the port can be offered again although the
  // current ones are cleared.
  EXPECT_EQ(link.CurrentPort(), (PortSettings{"", 0, "7-O-1"}));
  EXPECT_EQ(link.RememberedPort(), (PortSettings{"/dev/ttyUSB0", 115200, "7-O-1"}));
  port.ClosePort();
  EXPECT_EQ(device.Closed.size(), 1u) << "no descriptor, nothing to close";
  EXPECT_EQ(link.TakeLinkError().Code, kErrorNone);
}

TEST_F(PortLifecycle, ModemLineAndBreakRequestsGoToTheDeviceOnlyWhileOnline) {
  port.ChangeModemLines(kLineDtr, true);
  port.SendBreak();
  EXPECT_TRUE(device.ModemRequests.empty());
  EXPECT_EQ(device.Breaks, 0);
  EXPECT_EQ(port.ModemLines(), std::nullopt);

  port.OpenPort("/dev/ttyUSB0", 115200, 8, 0, 1);
  // The lines the device reports; they need not match what is requested below.
  device.ModemBits = kLineDtr | kLineCts;
  port.ChangeModemLines(kLineDtr, true);
  port.ChangeModemLines(kLineRts, false);
  // The fake records a line being lowered as the negated bit.
  EXPECT_EQ(device.ModemRequests, (std::vector<int>{kLineDtr, -kLineRts}));
  EXPECT_EQ(port.ModemLines(), kLineDtr | kLineCts);
  port.SendBreak();
  EXPECT_EQ(device.Breaks, 1);

  // From here on modem requests fail. That closes nothing and only leaves the line state unknown.
  device.ModemError = ENOTTY;  // a device without modem lines
  port.ChangeModemLines(kLineDtr, true);
  port.SendBreak();
  EXPECT_TRUE(Online());
  EXPECT_EQ(port.ModemLines(), std::nullopt);
}

}  // namespace
}  // namespace vekta

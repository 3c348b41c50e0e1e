/*
 * Runs the connect command against a fake device, a settable clock and a scripted window, and
 * checks what is shown, opened, remembered and reported. Connect(true) goes through the dialog,
 * while Connect(false) opens the remembered port directly and needs the dialog only when there is
 * none. Either way the wait for Enter comes first, and a stalled worker ends the attempt before
 * anything is shown.
 */
#include "serial/connect_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <vector>

#include "tests/support/fake_link.h"

namespace vekta {
namespace {

using testing::FakeDevice;

// The window's part: records what it was asked and answers the dialog as scripted.
class ScriptedWindow final : public ConnectView {
 public:
  bool WaitEnterReleased() override {
    Calls.push_back("enter");
    return true;
  }
  bool ShowConnectDialog(PortSettings& dialogPort) override {
    Calls.push_back("dialog");
    // Copied before Choose runs, so Shown holds what the command offered and not what the script
    // picked. ModalFlag is dereferenced next and must be set by then.
    Shown = dialogPort;
    ModalWhileShown = *ModalFlag;
    if (Choose) Choose(dialogPort);
    return Answer;
  }

  std::vector<std::string> Calls;
  PortSettings Shown;
  bool Answer = true;
  std::function<void(PortSettings&)> Choose;
  const bool* ModalFlag = nullptr;
  bool ModalWhileShown = false;
};

// Base classes are built before members, so the link, port and clock from FakeLink exist when
// command is constructed.
class Connect : public ::testing::Test, public testing::FakeLink {
 protected:
  Connect() { window.ModalFlag = &modalDialogOpen; }

  bool modalDialogOpen = false;
  ConnectCommand command{link, port, modalDialogOpen, time.AsClock()};
  ScriptedWindow window;
};

TEST_F(Connect, AStalledWorkerIsReportedInsteadOfConnecting) {
  struct Case {
    int64_t sinceHeartbeat;
    bool stalled;
  };
  // The limit is exclusive: a heartbeat 300 old still passes, 301 counts as stalled.
  for (const Case c : {Case{300, false}, Case{301, true}}) {
    link.SerialHeartbeat = time.Now() - c.sinceHeartbeat;
    link.BusyFunction = kBusyRead;
    link.ReadPhase = true;
    window.Calls.clear();
    // Cancelling ends the case that is not stalled at the dialog, so no port is opened.
    window.Answer = false;
    command.Connect(true, window);
    const LinkErrorRecord error = link.TakeLinkError();
    if (c.stalled) {
      EXPECT_EQ(error, (LinkErrorRecord{kErrorStalled, "", {kBusyRead, 1, 0, 0}}));
      EXPECT_EQ(window.Calls, std::vector<std::string>{"enter"});
    } else {
      EXPECT_EQ(error.Code, kErrorNone);
      EXPECT_EQ(window.Calls, (std::vector<std::string>{"enter", "dialog"}));
    }
  }
}

TEST_F(Connect, TheDialogOpensWhatItChoseAndRaisesDtr) {
  window.Choose = [](PortSettings& p) { p = {"/dev/ttyACM0", 230400, "7-O-2"}; };
  command.Connect(true, window);
  // The flag is true only while the dialog runs and is lowered again before Connect returns.
  EXPECT_TRUE(window.ModalWhileShown);
  EXPECT_FALSE(modalDialogOpen);
  EXPECT_TRUE(Online());
  EXPECT_EQ(link.CurrentPort(), (PortSettings{"/dev/ttyACM0", 230400, "7-O-2"}));
  // The mask keeps only the framing bits: 7 gives CS7, O gives PARENB with PARODD, and 2 gives
  // CSTOPB.
  const tcflag_t framing = device.Attributes.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB);
  EXPECT_EQ(framing, CS7 | PARENB | PARODD | CSTOPB);
  EXPECT_EQ(device.ModemRequests, std::vector<int>{kLineDtr});
}

TEST_F(Connect, TheDialogStartsFromTheRememberedPortOrFromNothing) {
  window.Answer = false;
  command.Connect(true, window);
  EXPECT_EQ(window.Shown, (PortSettings{"", 0, "8-N-1"}));

  link.SetRememberedPort({"/dev/ttyUSB3", 57600, "8-E-1"});
  command.Connect(true, window);
  EXPECT_EQ(window.Shown, (PortSettings{"/dev/ttyUSB3", 57600, "8-E-1"}));

  // A rate of 0 makes the whole entry unusable: the dialog starts empty, and the remembered port
  // itself is reset too.
  link.SetRememberedPort({"/dev/ttyUSB3", 0, "7-E-1"});  // no rate: not a usable memory
  command.Connect(true, window);
  EXPECT_EQ(window.Shown, (PortSettings{"", 0, "8-N-1"}));
  EXPECT_EQ(link.RememberedPort(), (PortSettings{"", 0, "8-N-1"}));
}

TEST_F(Connect, CancellingOpensNothing) {
  window.Answer = false;
  command.Connect(true, window);
  EXPECT_TRUE(device.Opened.empty());
  EXPECT_FALSE(Online());
}

// With a usable memory the window is asked only to wait for Enter. The port stays remembered, and
// DTR is raised as after the dialog.
TEST_F(Connect, QuickReconnectOpensTheRememberedPortWithoutADialog) {
  link.SetRememberedPort({"/dev/ttyUSB0", 115200, "8-N-1"});
  command.Connect(false, window);
  EXPECT_EQ(window.Calls, std::vector<std::string>{"enter"});
  EXPECT_TRUE(Online());
  EXPECT_EQ(link.RememberedPort(), (PortSettings{"/dev/ttyUSB0", 115200, "8-N-1"}));
  EXPECT_EQ(device.ModemRequests, std::vector<int>{kLineDtr});
}

TEST_F(Connect, AFailedQuickReconnectForgetsThePortSoTheNextOneShowsTheDialog) {
  link.SetRememberedPort({"/dev/ttyUSB0", 115200, "8-N-1"});
  // The open fails, so DTR is not touched and the remembered port is dropped. OpenError stays set,
  // but the second attempt is cancelled in the dialog and never reaches the device.
  device.OpenError = ENOENT;
  command.Connect(false, window);
  EXPECT_FALSE(Online());
  EXPECT_EQ(link.TakeLinkError().Code, kErrorOpen);
  EXPECT_TRUE(device.ModemRequests.empty());

  window.Answer = false;
  command.Connect(false, window);
  EXPECT_EQ(window.Calls, (std::vector<std::string>{"enter", "enter", "dialog"}));
}

// Without an open link nothing is closed. After a connection, the descriptor is closed exactly
// once.
TEST_F(Connect, DisconnectClosesOnlyAnOpenLink) {
  command.Disconnect();
  EXPECT_TRUE(device.Closed.empty());
  link.SetRememberedPort({"/dev/ttyUSB0", 115200, "8-N-1"});
  command.Connect(false, window);
  command.Disconnect();
  EXPECT_FALSE(Online());
  EXPECT_EQ(device.Closed, std::vector<int>{FakeDevice::kFd});
}

}  // namespace
}  // namespace vekta

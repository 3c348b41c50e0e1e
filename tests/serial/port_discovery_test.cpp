#include "serial/port_discovery.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vekta {
namespace {

namespace fs = std::filesystem;

TEST(SortPorts, AddOnPortsFirstThenBuiltInOnesEachInNaturalOrder) {
  struct Case {
    std::vector<std::string> given, sorted;
  };
  const Case cases[] = {
      {{"/dev/ttyUSB10", "/dev/ttyS0", "/dev/ttyUSB2", "/dev/ttyACM0"},
       {"/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyS0"}},
      {{"/dev/ttyS10", "/dev/ttyS2", "/dev/ttyS1"}, {"/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10"}},
      {{"/dev/ttyUSB1", "/dev/ttyACM"}, {"/dev/ttyACM", "/dev/ttyUSB1"}},
      {{"/dev/ttyS0", "/dev/rfcomm0", "/dev/ttyAMA0"},
       {"/dev/rfcomm0", "/dev/ttyAMA0", "/dev/ttyS0"}},
      {{}, {}},
  };
  for (Case c : cases) {
    SortPorts(c.given);
    EXPECT_EQ(c.given, c.sorted);
  }
}

// A sysfs tty class and a /dev folder of our own. Entries are links to device folders, as in
// the real tree.
class FakeTree : public ::testing::Test {
 protected:
  FakeTree() {
    char name[] = "/tmp/vekta-discovery-XXXXXX";
    root_ = ::mkdtemp(name);
    roots.Sys = root_ + "/class/tty/";
    roots.Dev = root_ + "/dev/";
    fs::create_directories(roots.Sys);
    fs::create_directories(roots.Dev);
    fs::create_directories(root_ + "/drivers/serial");
  }
  ~FakeTree() override {
    if (master_ >= 0) ::close(master_);
    fs::remove_all(root_);
  }

  // A class entry linking to its device folder; with a driver link when the port has a driver,
  // with the "type" attribute of a built-in UART entry when asked.
  void AddEntry(const std::string& name, bool driver, bool uartType = false) {
    const std::string device = root_ + "/devices/" + name;
    fs::create_directories(device + "/device");
    if (driver) fs::create_directory_symlink(root_ + "/drivers/serial", device + "/device/driver");
    if (uartType) std::ofstream(device + "/type") << "4\n";
    fs::create_directory_symlink(device, roots.Sys + name);
  }
  void AddNode(const std::string& name) { std::ofstream(roots.Dev + name) << ""; }
  // A node that answers terminal requests: a link to a pseudo-terminal.
  void AddTerminalNode(const std::string& name) {
    int slave = -1;
    char path[128] = {};
    ASSERT_EQ(::openpty(&master_, &slave, path, nullptr, nullptr), 0);
    ::close(slave);
    fs::create_symlink(path, roots.Dev + name);
  }

  DiscoveryRoots roots;

 private:
  std::string root_;
  int master_ = -1;
};

TEST_F(FakeTree, KeepsOnlyPortsWithADriverAndBuiltInOnesWithHardware) {
  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0"}) {
    AddEntry(name, true);
    AddNode(name);
  }
  AddEntry("ttyS0", true, true);
  AddTerminalNode("ttyS0");
  AddEntry("ttyS1", true, true);  // a UART entry with nothing behind it
  AddNode("ttyS1");
  AddEntry("tty1", false);  // a virtual console: no device driver
  AddNode("tty1");
  AddEntry("ttyUSB9", true);  // no device node
  EXPECT_EQ(DiscoverPorts(roots),
            (std::vector<std::string>{roots.Dev + "ttyACM0", roots.Dev + "ttyUSB2",
                                      roots.Dev + "ttyUSB10", roots.Dev + "ttyS0"}));
}

TEST_F(FakeTree, DotEntriesAreNeverPorts) {
  // A tree where "." would pass every other test.
  fs::create_directories(roots.Sys + "device/driver");
  EXPECT_FALSE(IsUsablePort(".", roots));
  EXPECT_FALSE(IsUsablePort("..", roots));
}

TEST_F(FakeTree, NothingUsableGivesTheMarkerAlone) {
  EXPECT_EQ(DiscoverPorts(roots), std::vector<std::string>{kNoPortsMarker});
  AddEntry("tty1", false);
  AddNode("tty1");
  EXPECT_EQ(DiscoverPorts(roots), std::vector<std::string>{kNoPortsMarker});
  EXPECT_EQ(DiscoverPorts({roots.Sys + "missing/", roots.Dev}),
            std::vector<std::string>{kNoPortsMarker});
  EXPECT_EQ(std::string(kNoPortsMarker), "  - no ports found -  ");
}

}  // namespace
}  // namespace vekta

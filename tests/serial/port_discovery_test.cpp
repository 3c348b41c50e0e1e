/*
 * Checks how serial ports are found and ordered. SortPorts gets plain lists of paths, while
 * DiscoverPorts and IsUsablePort search a fake tree through its Sys and Dev roots, so the ports of
 * the machine running the tests do not affect the results.
 */
#include "serial/port_discovery.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/fake_tty_tree.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;

TEST(SortPorts, AddOnPortsFirstThenBuiltInOnesEachInNaturalOrder) {
  struct Case {
    std::vector<std::string> given, sorted;
  };
  // Digits compare as numbers, so ttyUSB2 comes before ttyUSB10. Only the ttyS names go to the end
  // as built-in; ttyAMA0 sorts with the add-on ports.
  const Case cases[] = {
      {{"/dev/ttyUSB10", "/dev/ttyS0", "/dev/ttyUSB2", "/dev/ttyACM0"},
       {"/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyS0"}},
      {{"/dev/ttyS10", "/dev/ttyS2", "/dev/ttyS1"}, {"/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10"}},
      {{"/dev/ttyUSB1", "/dev/ttyACM"}, {"/dev/ttyACM", "/dev/ttyUSB1"}},
      {{"/dev/ttyS0", "/dev/rfcomm0", "/dev/ttyAMA0"},
       {"/dev/rfcomm0", "/dev/ttyAMA0", "/dev/ttyS0"}},
      {{}, {}},
  };
  // Each case is copied because SortPorts sorts in place and the table is const.
  for (Case c : cases) {
    SortPorts(c.given);
    EXPECT_EQ(c.given, c.sorted);
  }
}

class FakeTree : public ::testing::Test {
 protected:
  testing::FakeTtyTree tree;
};

TEST_F(FakeTree, KeepsOnlyPortsWithADriverAndBuiltInOnesWithHardware) {
  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0"}) tree.AddPort(name);
  tree.AddEntry("ttyS0", true, true);
  // Built-in ports need a real terminal behind the node. If none can be made, the test stops here,
  // since ttyS0 would then be missing for another reason.
  ASSERT_TRUE(tree.AddTerminalNode("ttyS0"));
  tree.AddEntry("ttyS1", true, true);  // a UART entry with nothing behind it
  tree.AddNode("ttyS1");
  tree.AddEntry("tty1", false);  // a virtual console: no device driver
  tree.AddNode("tty1");
  tree.AddEntry("ttyUSB9", true);  // no device node
  EXPECT_EQ(DiscoverPorts(tree.Roots),
            (std::vector<std::string>{tree.Dev("ttyACM0"), tree.Dev("ttyUSB2"),
                                      tree.Dev("ttyUSB10"), tree.Dev("ttyS0")}));
}

TEST_F(FakeTree, DotEntriesAreNeverPorts) {
  // A tree where "." would pass every other test.
  fs::create_directories(tree.Roots.Sys + "device/driver");
  // Appended to the Sys root, "." names the root itself, which now holds device/driver like a real
  // entry.
  EXPECT_FALSE(IsUsablePort(".", tree.Roots));
  EXPECT_FALSE(IsUsablePort("..", tree.Roots));
}

TEST_F(FakeTree, NothingUsableGivesTheMarkerAlone) {
  EXPECT_EQ(DiscoverPorts(tree.Roots), std::vector<std::string>{kNoPortsMarker});
  tree.AddEntry("tty1", false);
  tree.AddNode("tty1");
  EXPECT_EQ(DiscoverPorts(tree.Roots), std::vector<std::string>{kNoPortsMarker});
  // A Sys directory that does not exist counts as an empty one and is no error.
  EXPECT_EQ(DiscoverPorts({tree.Roots.Sys + "missing/", tree.Roots.Dev}),
            std::vector<std::string>{kNoPortsMarker});
  EXPECT_EQ(std::string(kNoPortsMarker), "  - no ports found -  ");
}

}  // namespace
}  // namespace vekta

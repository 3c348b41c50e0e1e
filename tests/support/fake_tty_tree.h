// A sysfs tty class and a /dev folder of its own, in a temporary folder, for port discovery.
// Class entries are links to device folders, as in the real tree.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "serial/port_discovery.h"
#include "tests/support/pseudo_terminal.h"

namespace vekta::testing {

class FakeTtyTree {
 public:
  FakeTtyTree() {
    char name[] = "/tmp/vekta-ttys-XXXXXX";
    root_ = ::mkdtemp(name);
    Roots.Sys = root_ + "/class/tty/";
    Roots.Dev = root_ + "/dev/";
    std::filesystem::create_directories(Roots.Sys);
    std::filesystem::create_directories(Roots.Dev);
    std::filesystem::create_directories(root_ + "/drivers/serial");
  }
  ~FakeTtyTree() { std::filesystem::remove_all(root_); }
  FakeTtyTree(const FakeTtyTree&) = delete;
  FakeTtyTree& operator=(const FakeTtyTree&) = delete;

  // With a driver link when the port has a driver; with the "type" attribute of a built-in UART
  // entry when asked.
  void AddEntry(const std::string& name, bool driver, bool uartType = false) {
    namespace fs = std::filesystem;
    const std::string device = root_ + "/devices/" + name;
    fs::create_directories(device + "/device");
    if (driver) fs::create_directory_symlink(root_ + "/drivers/serial", device + "/device/driver");
    if (uartType) std::ofstream(device + "/type") << "4\n";
    fs::create_directory_symlink(device, Roots.Sys + name);
  }
  void AddNode(const std::string& name) { std::ofstream(Roots.Dev + name) << ""; }
  // A USB port: an entry with a driver and a plain node.
  void AddPort(const std::string& name) {
    AddEntry(name, true);
    AddNode(name);
  }
  // A node that answers terminal requests: a link to a pseudo-terminal.
  bool AddTerminalNode(const std::string& name) {
    if (!terminal_.Ok()) return false;
    std::filesystem::create_symlink(terminal_.Path, Roots.Dev + name);
    return true;
  }
  std::string Dev(const std::string& name) const { return Roots.Dev + name; }

  DiscoveryRoots Roots;

 private:
  std::string root_;
  PseudoTerminal terminal_;
};

}  // namespace vekta::testing

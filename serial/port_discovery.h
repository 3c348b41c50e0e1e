// Finding the serial devices the user can open: the terminals under the sysfs tty class that
// belong to a device with a driver, add-on ports first, each group in natural number order.
#pragma once

#include <string>
#include <vector>

namespace vekta {

// Where discovery looks; tests point both at a fake tree. Both end with "/".
struct DiscoveryRoots {
  std::string Sys = "/sys/class/tty/";
  std::string Dev = "/dev/";
};

// The list entry shown when nothing usable was found.
inline constexpr const char* kNoPortsMarker = "  - no ports found -  ";

// Readable and writable, backed by a device with a driver, and for built-in UART entries (those
// with a "type" attribute) really answering a terminal request.
bool IsUsablePort(const std::string& name, const DiscoveryRoots& roots = {});

// The usable ports as device paths, sorted; or the no-ports marker alone.
std::vector<std::string> DiscoverPorts(const DiscoveryRoots& roots = {});

// Ports without "ttyS" first, then the built-in ones, each in natural order of their numbers.
void SortPorts(std::vector<std::string>& ports);

}  // namespace vekta

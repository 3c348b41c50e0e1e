#include "serial/port_discovery.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace vekta {
namespace {

namespace fs = std::filesystem;

// A built-in port entry exists even when there is no UART behind it; only a terminal request
// tells the two apart.
bool AnswersTerminalRequest(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  termios attributes{};
  const bool answered = ::tcgetattr(fd, &attributes) == 0;
  ::close(fd);
  return answered;
}

// Pads the shorter of the two with zeros in front of its trailing digits, so that ttyUSB2
// compares as ttyUSB02 against ttyUSB10.
std::string PaddedTo(const std::string& text, size_t length) {
  if (text.size() >= length) return text;
  size_t digits = text.size();
  while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') --digits;
  std::string padded = text;
  padded.insert(digits, length - text.size(), '0');
  return padded;
}

// 1-based, 0 when absent.
size_t BuiltInPosition(const std::string& text) {
  const size_t at = text.find("ttyS");
  return at == std::string::npos ? 0 : at + 1;
}

bool OutOfOrder(const std::string& a, const std::string& b) {
  const size_t length = std::max(a.size(), b.size());
  const std::string ca = PaddedTo(a, length), cb = PaddedTo(b, length);
  const size_t pa = BuiltInPosition(ca), pb = BuiltInPosition(cb);
  return (pa != 0 && pb == 0) || (pa == pb && ca > cb);
}

}  // namespace

bool IsUsablePort(const std::string& name, const DiscoveryRoots& roots) {
  if (name == "." || name == "..") return false;
  const std::string device = roots.Dev + name;
  if (::access(device.c_str(), R_OK | W_OK) != 0) return false;
  std::error_code error;
  if (!fs::is_directory(roots.Sys + name + "/device/driver", error)) return false;
  if (fs::is_regular_file(roots.Sys + name + "/type", error)) return AnswersTerminalRequest(device);
  return !error || error == std::errc::no_such_file_or_directory;
}

std::vector<std::string> DiscoverPorts(const DiscoveryRoots& roots) {
  std::vector<std::string> ports;
  std::error_code error;
  for (fs::directory_iterator it(roots.Sys, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (IsUsablePort(name, roots)) ports.push_back(roots.Dev + name);
  }
  if (ports.empty()) return {kNoPortsMarker};
  SortPorts(ports);
  return ports;
}

// Repeated passes of neighbour exchanges: the order is not a strict weak ordering (two built-in
// ports at different positions never move), which a library sort would not tolerate. A
// consistent order needs at most one pass per entry; the bound keeps odd names that compare in
// a circle from looping for ever.
void SortPorts(std::vector<std::string>& ports) {
  bool exchanged = true;
  for (size_t pass = 0; exchanged && pass <= ports.size(); ++pass) {
    exchanged = false;
    for (size_t i = 1; i < ports.size(); ++i) {
      if (!OutOfOrder(ports[i - 1], ports[i])) continue;
      std::swap(ports[i - 1], ports[i]);
      exchanged = true;
    }
  }
}

}  // namespace vekta

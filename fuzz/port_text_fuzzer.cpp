// The texts of the link that come from outside: device names found in sysfs or typed into the
// connect dialog, rate and framing texts. Sorting must end with the same names, and the parsed
// framing must open a line without reading past the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "serial/connect_dialog_model.h"
#include "serial/port_discovery.h"
#include "serial/port_settings.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A machine's ports are a few dozen names, and sorting them takes time in the square of their
  // number: the list is the input's start, while the texts below read all of it.
  std::vector<std::string> ports = Lines(text.substr(0, 512));
  std::vector<std::string> sorted = ports;
  vekta::SortPorts(sorted);
  std::sort(ports.begin(), ports.end());
  std::vector<std::string> sortedCopy = sorted;
  std::sort(sortedCopy.begin(), sortedCopy.end());
  Check(ports == sortedCopy);

  const vekta::Framing framing = vekta::ParseFramingText(text);
  Check(framing.DataBits >= 0 && framing.DataBits <= 9);
  Check(framing.Parity >= -1 && framing.Parity <= 2);
  vekta::LineAttributes(vekta::SupportedRate(vekta::RateFromText(text)), framing.DataBits,
                        framing.Parity, framing.StopBits);
  Check(vekta::FramingText(framing.DataBits, framing.Parity, framing.StopBits).size() <= 5);
  if (size > 0) {
    const std::string edited =
        vekta::WithFramingField(std::string(text.substr(1)), 1 + data[0] % 5, 'x');
    Check(edited.size() >= 1u + data[0] % 5);
  }
  const std::string path = vekta::CleanPortPath(text);
  Check(path.empty() || (static_cast<unsigned char>(path.front()) > ' ' &&
                         static_cast<unsigned char>(path.back()) > ' '));
  return 0;
}

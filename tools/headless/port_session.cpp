#include "tools/headless/port_session.h"

#include <limits>
#include <sstream>

#include "serial/link_messages.h"

namespace vekta {
namespace {

// The message of a failed open on one line, without its "Communications Error" heading.
std::string WithoutHeading(const std::string& message) {
  std::istringstream in(message);
  std::string line, text;
  for (int index = 0; std::getline(in, line, '\r');) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || index++ == 0) continue;
    if (!text.empty()) text += ' ';
    text += line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  return text;
}

}  // namespace

PortSession::PortSession(Terminal& terminal, const volatile std::sig_atomic_t& interrupted)
    : t_(terminal), interrupted_(interrupted) {}

// Also the event pump of a reply's wait: the pipeline then takes nothing, and the outer drain
// goes on with the bytes after the one in hand.
bool PortSession::Pump() {
  const int64_t before = t_.Pipeline.Taken();
  t_.Pipeline.Drain(t_.Now());
  const int64_t taken = t_.Pipeline.Taken() - before;
  received_ += static_cast<uint64_t>(taken);
  if (taken == 0) SleepMs(1);
  return taken != 0;
}

bool PortSession::Finished() const {
  return interrupted_ != 0 || !t_.Link.Online() || t_.Now() >= deadline_;
}

PortSessionResult PortSession::Run(const HeadlessOptions& options, std::string_view send) {
  t_.Worker.Start();
  const Framing framing = ParseFramingText(options.Framing);
  t_.Port.OpenPort(options.Port, options.Baud, framing.DataBits, framing.Parity, framing.StopBits);
  if (!t_.Link.Online()) {
    return {WithoutHeading(LinkErrorMessage(t_.Link.TakeLinkError(), "")), 0, 0};
  }
  const int64_t start = t_.Now();
  deadline_ = options.Seconds > 0 ? start + options.Seconds * int64_t{1000}
                                  : std::numeric_limits<int64_t>::max();
  Send(send);
  while (!Finished()) Pump();
  // What is left is still shown, but no longer answered: offline, a reply costs no wait.
  t_.Port.ClosePort();
  while (Pump()) {
  }
  return {"", received_, static_cast<double>(t_.Now() - start) / 1000};
}

// In pieces TxPut takes whole; one that times out (the device takes nothing) is offered again.
void PortSession::Send(std::string_view bytes) {
  while (!bytes.empty() && !Finished()) {
    const std::string_view piece = bytes.substr(0, RingIo::kMaxPut);
    if (t_.Rings.TxPut(piece)) bytes.remove_prefix(piece.size());
  }
}

}  // namespace vekta

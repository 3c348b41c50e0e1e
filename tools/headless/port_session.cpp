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

void PortSession::Pump() {
  if (!Drain(Until::kFinished)) SleepMs(1);
}

bool PortSession::Drain(Until until) {
  // A reply's TxPut pumps while the byte that asked for it is still in hand: a nested drain
  // takes nothing and leaves the bytes behind it to this one.
  if (byteInHand_) return false;
  byteInHand_ = true;
  bool any = false;
  uint8_t byte = 0;
  while ((until == Until::kEmpty || !Finished()) && t_.Rings.RxGet(byte, 0)) {
    t_.Loop.Process(byte);
    ++received_;
    any = true;
  }
  byteInHand_ = false;
  return any;
}

bool PortSession::Finished() const {
  return interrupted_ != 0 || t_.Shared.LinkState.load() != kOnline || t_.Now() >= deadline_;
}

PortSessionResult PortSession::Run(const HeadlessOptions& options, std::string_view send) {
  t_.Worker.Start();
  const Framing framing = ParseFramingText(options.Framing);
  t_.Port.OpenPort(options.Port, options.Baud, framing.DataBits, framing.Parity, framing.StopBits);
  if (t_.Shared.LinkState.load() != kOnline) {
    return {WithoutHeading(LinkErrorMessage(t_.Link.TakeLinkError(), "")), 0, 0};
  }
  const int64_t start = t_.Now();
  deadline_ = options.Seconds > 0 ? start + options.Seconds * int64_t{1000}
                                  : std::numeric_limits<int64_t>::max();
  Send(send);
  while (!Finished()) Pump();
  // What is left is still shown, but no longer answered: offline, a reply costs no wait.
  t_.Port.ClosePort();
  Drain(Until::kEmpty);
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

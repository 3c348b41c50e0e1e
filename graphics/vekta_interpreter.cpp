#include "graphics/vekta_interpreter.h"

#include <cstdio>
#include <utility>

namespace vekta {
namespace {

constexpr uint8_t kLf = 10, kCr = 13, kDle = 16;

}  // namespace

VektaInterpreter::VektaInterpreter(GraphicsLayer& graphics, const SharedState& shared,
                                   RingIo& rings, DiagnosticTrace& trace)
    : ByteStage(kDle), graphics_(graphics), shared_(shared), rings_(rings), trace_(trace) {}

std::string_view VektaInterpreter::Feed(uint8_t byte) {
  if (swallowLf_) {
    swallowLf_ = false;
    Settle();
    if (byte == kLf) return {};
  }
  if (byte == kDle) {
    inCommand_ = true;
    Settle();
  }
  if (!inCommand_) {
    passed_ = static_cast<char>(byte);
    return {&passed_, 1};
  }
  buffer_[length_++] = static_cast<char>(byte);
  if (length_ > kMaxCommandString) return Fail(byte);
  if (byte != kCr) return {};
  const auto command = ParseVektaCommand(CommandBuffer());
  if (!command) return Fail(byte);
  CarryOut(*command);
  Accept();
  SendReply();
  return {};
}

// The string is handed on whole, so the user sees what the board sent.
std::string_view VektaInterpreter::Fail(uint8_t byte) {
  trace_.CommandRejected(CommandBuffer());
  const std::string_view shown = CommandBuffer();
  length_ = 0;
  inCommand_ = false;
  if (byte == kCr) swallowLf_ = true;
  Settle();
  return shown;
}

void VektaInterpreter::Accept() {
  graphics_.Show();
  trace_.CommandAccepted(CommandBuffer());
  length_ = 0;
  inCommand_ = false;
  swallowLf_ = true;
  Settle();
}

void VektaInterpreter::Settle() {
  SetBetweenSequences(!inCommand_ && !swallowLf_);
}

void VektaInterpreter::CarryOut(const VektaCommand& command) {
  const auto& p = command.Params;
  switch (command.Letter) {
    case '?':
      ReplySize();
      break;
    case 'A':
      graphics_.Arc(p[0], p[1], p[2], p[3], p[4], p[5]);
      break;
    case 'C':
      graphics_.Clear(p[0], p[1], p[2], p[3]);
      break;
    case 'D':
      graphics_.DrawTo(p[0], p[1]);
      break;
    case 'F':
      graphics_.Fill(p[0], p[1]);
      break;
    case 'I':
      graphics_.SetInk(p[0], p[1], p[2], p[3]);
      break;
    case 'L':
      graphics_.Line(p[0], p[1], p[2], p[3]);
      break;
    case 'M':
      graphics_.MoveTo(p[0], p[1]);
      break;
    case 'P':
      graphics_.Plot(p[0], p[1]);
      break;
    case 'S':
      graphics_.Scroll(p[0], p[1], p[2], p[3], p[4], p[5]);
      break;
  }
}

// Only a board that is listening gets the answer: not while offline, nor into a running paste.
void VektaInterpreter::ReplySize() {
  if (shared_.LinkState.load(std::memory_order_acquire) != kOnline || shared_.Paste.Running()) {
    return;
  }
  char reply[32];
  const int length =
      std::snprintf(reply, sizeof reply, "%d, %d\r", graphics_.Width(), graphics_.Height());
  reply_.assign(reply, static_cast<size_t>(length));
}

// Sent only after the command has ended: TxPut may run other handlers while it waits, and they
// may feed this interpreter again.
void VektaInterpreter::SendReply() {
  if (reply_.empty()) return;
  rings_.TxPut(std::exchange(reply_, {}));
}

}  // namespace vekta

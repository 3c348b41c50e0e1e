/*
 * Runs a byte-at-a-time state machine steered by two flags: inCommand_ while a string is collected
 * and swallowLf_ for the one byte after a string's CR. A string ends in Accept or in Fail, which
 * both read buffer_ before emptying it. VektaCommands ties each command letter to the call that
 * carries it out, and a size reply waits in reply_ until Accept has reset the state.
 */
#include "graphics/vekta_interpreter.h"

#include <cstdio>
#include <utility>

namespace vekta {
namespace {

constexpr uint8_t kLf = 10, kCr = 13, kDle = 16;

}  // namespace

VektaInterpreter::VektaInterpreter(GraphicsLayer& graphics, RingIo& rings, DiagnosticTrace& trace)
    : ByteStage(kDle), graphics_(graphics), rings_(rings), trace_(trace) {}

std::string_view VektaInterpreter::Feed(uint8_t byte) {
  if (swallowLf_) {
    // The flag covers one byte; anything but LF goes on to normal handling, so a DLE here starts a
    // string.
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
  // The 251st byte still fits at index 250 and then fails here; a CR as the 250th is still parsed.
  if (length_ > kMaxCommandString) return Fail(byte);
  if (byte != kCr) return {};
  const auto command = ParseVektaCommand(CommandBuffer());
  if (!command) return Fail(byte);
  command->Entry->Run(*this, command->Params);
  Accept();
  SendReply();
  return {};
}

// The string is handed on whole, so the user sees what the board sent.
std::string_view VektaInterpreter::Fail(uint8_t byte) {
  trace_.CommandRejected(CommandBuffer());
  // The view keeps its own length, so clearing length_ leaves it intact until buffer_ is written
  // again.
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

const std::array<VektaCommandEntry, 10>& VektaCommands() {
  using V = VektaInterpreter&;
  using P = const VektaParams&;
  static constexpr std::array<VektaCommandEntry, 10> kCommands = {{
      {'?', "", 0, [](V v, P) { v.ReplySize(); }},
      {'A', "ARC", 6, [](V v, P p) { v.graphics_.Arc(p[0], p[1], p[2], p[3], p[4], p[5]); }},
      {'C', "CLEAR", 4, [](V v, P p) { v.graphics_.Clear(p[0], p[1], p[2], p[3]); }},
      {'D', "DRAWTO", 2, [](V v, P p) { v.graphics_.DrawTo(p[0], p[1]); }},
      {'F', "FILL", 2, [](V v, P p) { v.graphics_.Fill(p[0], p[1]); }},
      {'I', "INK", 4, [](V v, P p) { v.graphics_.SetInk(p[0], p[1], p[2], p[3]); }},
      {'L', "LINE", 4, [](V v, P p) { v.graphics_.Line(p[0], p[1], p[2], p[3]); }},
      {'M', "MOVETO", 2, [](V v, P p) { v.graphics_.MoveTo(p[0], p[1]); }},
      {'P', "PLOT", 2, [](V v, P p) { v.graphics_.Plot(p[0], p[1]); }},
      {'S', "SCROLL", 6, [](V v, P p) { v.graphics_.Scroll(p[0], p[1], p[2], p[3], p[4], p[5]); }},
  }};
  return kCommands;
}

void VektaInterpreter::ReplySize() {
  char reply[32];
  const int length =
      std::snprintf(reply, sizeof reply, "%d, %d\r", graphics_.Width(), graphics_.Height());
  // Two 32-bit numbers take at most 25 characters with the separators, so nothing is cut off.
  reply_.assign(reply, static_cast<size_t>(length));
}

// Sent only after the command has ended: TxPut may run other handlers while it waits, and they
// may feed this interpreter again.
void VektaInterpreter::SendReply() {
  if (reply_.empty()) return;
  // Emptied before the call, so a nested Feed cannot send the same reply twice.
  rings_.Reply(std::exchange(reply_, {}));
}

}  // namespace vekta

#include "datapath/vt_interpreter.h"

#include <algorithm>
#include <utility>

namespace vekta {
namespace {

constexpr uint8_t kEsc = 27;

// Bytes that keep a control sequence open; any other byte is its final byte.
bool IsParamByte(uint8_t byte) {
  return (byte >= '0' && byte <= '9') || byte == ';' || byte == '?';
}

}  // namespace

VtInterpreter::VtInterpreter(TextScreen& screen, RingIo& rings, DiagnosticTrace& trace, Clock clock)
    : ByteStage(kEsc),
      screen_(screen),
      rings_(rings),
      trace_(trace),
      clock_(std::move(clock)),
      lastEscapeTime_(clock_()) {}

std::string_view VtInterpreter::Feed(uint8_t byte) {
  // An ESC inside a sequence is collected like any other byte (and ends it as a failure): it
  // never starts a new sequence.
  if (byte == kEsc) {
    inEscape_ = true;
    SetBetweenSequences(false);
  }
  if (inEscape_) return Collect(byte);
  passed_ = static_cast<char>(byte);
  return {&passed_, 1};
}

// The "[" that makes an ESC a control sequence, and the sequence's parameter bytes as far as it
// stays within its length.
size_t VtInterpreter::AbsorbInSequence(std::span<const uint8_t> bytes) {
  size_t n = 0;
  if (length_ == 1 && !bytes.empty() && bytes[0] == '[') {
    buffer_[length_++] = '[';
    ++n;
  }
  if (length_ < 2 || buffer_[1] != '[') return n;
  const size_t most = std::min(bytes.size(), n + kMaxSequence - length_);
  while (n < most && IsParamByte(bytes[n])) buffer_[length_++] = static_cast<char>(bytes[n++]);
  // A rendition of numbers alone cannot fail, so its final byte is taken in too, and the
  // rendition carried out: a colour storm sends one before nearly every character.
  const auto question = [](char c) { return c == '?'; };  // a call to search would cost more
  if (n < bytes.size() && bytes[n] == 'm' && length_ < kMaxSequence &&
      std::none_of(buffer_.data() + 2, buffer_.data() + length_, question)) {
    Collect(bytes[n++]);
  }
  return n;
}

std::string_view VtInterpreter::Collect(uint8_t byte) {
  buffer_[length_++] = static_cast<char>(byte);
  if (length_ == 1) return {};
  if (length_ > kMaxSequence) return SequenceFailed();
  if (buffer_[1] != '[') return Finish(EscapeFunction(buffer_[1]));
  if (length_ == 2 || IsParamByte(byte)) return {};
  const std::string_view params(&buffer_[2], length_ - 3);
  return Finish(ControlSequence(static_cast<char>(byte), params));
}

std::string_view VtInterpreter::Finish(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDone:
      SequenceDone();
      SendReply();
      return {};
    case Outcome::kFailed:
      return SequenceFailed();
    case Outcome::kIgnored:
      EndSequence();
      return {};
  }
  return {};
}

void VtInterpreter::SequenceDone() {
  trace_.EscapeAccepted(EscapeBuffer());
  EndSequence();
  lastEscapeTime_ = clock_();
}

// The text stays in the buffer until the next byte arrives, long enough for the caller to pass
// it on.
std::string_view VtInterpreter::SequenceFailed() {
  trace_.EscapeRejected(EscapeBuffer());
  const std::string_view text = EscapeBuffer();
  EndSequence();
  return text;
}

void VtInterpreter::EndSequence() {
  length_ = 0;
  inEscape_ = false;
  SetBetweenSequences(true);
}

// Sent only after the sequence has ended: TxPut may run other handlers while it waits, and they
// may feed this interpreter again.
void VtInterpreter::SendReply() {
  if (reply_.empty()) return;
  const std::string reply = std::exchange(reply_, {});
  rings_.Reply(reply);
}

const std::array<VtInterpreter::EscapeEntry, 5> VtInterpreter::kEscapeFunctions = {{
    {'7', "DECSC", &VtInterpreter::SaveCursor},
    {'8', "DECRC", &VtInterpreter::RestoreCursor},
    {'D', "IND", &VtInterpreter::Index},
    {'E', "NEL", &VtInterpreter::NextLine},
    {'M', "RI", &VtInterpreter::ReverseIndex},
}};

VtInterpreter::Outcome VtInterpreter::EscapeFunction(char function) {
  for (const EscapeEntry& entry : kEscapeFunctions) {
    if (entry.Byte != function) continue;
    (this->*entry.Run)();
    return Outcome::kDone;
  }
  return Outcome::kFailed;
}

void VtInterpreter::SaveCursor() {
  saved_ = screen_.SaveCursor();
}

// A saved cursor comes back once; without one only the attributes return to their defaults.
void VtInterpreter::RestoreCursor() {
  if (!saved_) {
    DefaultAttributes();
    return;
  }
  screen_.RestoreCursor(*saved_);
  saved_.reset();
}

void VtInterpreter::DefaultAttributes() {
  screen_.SetPen(screen_.DefaultPen());
}

// Below the scroll region the region still scrolls, and the cursor stays.
void VtInterpreter::Index() {
  if (screen_.CursorRow() < screen_.ScrollBottom()) {
    screen_.GotoCursor(-1, screen_.CursorRow() + 1);
  } else {
    ScrollRegion(+1);
  }
}

void VtInterpreter::NextLine() {
  if (screen_.CursorRow() < screen_.ScrollBottom()) {
    screen_.GotoCursor(1, screen_.CursorRow() + 1);
  } else {
    ScrollRegion(+1);
    screen_.GotoCursor(1, -1);
  }
}

// Above the scroll region the region still scrolls, and the cursor stays.
void VtInterpreter::ReverseIndex() {
  if (screen_.CursorRow() > screen_.ScrollTop()) {
    screen_.GotoCursor(-1, screen_.CursorRow() - 1);
  } else {
    ScrollRegion(-1);
  }
}

void VtInterpreter::ScrollRegion(int dir) {
  screen_.ScrollArea(1, screen_.ScrollTop(), screen_.Cols(), screen_.ScrollBottom(), dir);
}

}  // namespace vekta

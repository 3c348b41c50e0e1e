// The first stage of the receive pipeline: collects escape sequences and carries out the VT/ANSI
// subset that the board's full-screen editor uses on the text screen. A sequence it cannot carry
// out is passed on whole, so that it shows as text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "datapath/byte_stage.h"
#include "datapath/mouse_modes.h"
#include "datapath/ring_io.h"
#include "datapath/traces.h"
#include "screen/text_screen.h"

namespace vekta {

class VtInterpreter final : public ByteStage {
 public:
  static constexpr size_t kMaxSequence = 250;  // a longer sequence fails

  VtInterpreter(TextScreen& screen, RingIo& rings, DiagnosticTrace& trace, Clock clock);

  std::string_view Feed(uint8_t byte) override;

  bool InEscape() const { return inEscape_; }
  std::string_view EscapeBuffer() const { return {buffer_.data(), length_}; }
  // What ESC 7 kept for ESC 8, which takes it once.
  const std::optional<CursorRecord>& SavedCursor() const { return saved_; }
  const MouseModes& Mouse() const { return mouse_; }
  // A terminal reset turns mouse reporting off.
  void ResetMouseModes() { mouse_ = {}; }
  // The time of the last sequence carried out; opening a port restarts it.
  int64_t LastEscapeTime() const { return lastEscapeTime_; }
  void RestartEscapeTime(int64_t now) { lastEscapeTime_ = now; }

 private:
  enum class Outcome {
    kDone,     // carried out
    kFailed,   // shown as text
    kIgnored,  // ends without effect, trace or text (lines inserted outside the scroll region)
  };

  size_t AbsorbInSequence(std::span<const uint8_t> bytes) override;
  std::string_view Collect(uint8_t byte);
  std::string_view Finish(Outcome outcome);
  void SequenceDone();
  std::string_view SequenceFailed();
  void EndSequence();
  void SendReply();

  // A dispatch table entry: the byte after ESC, or the final byte of a control sequence, with
  // the sequence's mnemonic and what carries it out.
  template <class Handler>
  struct Entry {
    char Byte;
    std::string_view Mnemonic;
    Handler Run;
  };
  using EscapeEntry = Entry<void (VtInterpreter::*)()>;
  using SequenceEntry = Entry<Outcome (VtInterpreter::*)(std::string_view params)>;
  static const std::array<EscapeEntry, 5> kEscapeFunctions;
  static const std::array<SequenceEntry, 18> kControlSequences;

  // The ESC table.
  Outcome EscapeFunction(char function);
  void SaveCursor();
  void RestoreCursor();
  void DefaultAttributes();
  void Index();
  void NextLine();
  void ReverseIndex();
  void ScrollRegion(int dir);

  // The control sequence table.
  Outcome ControlSequence(char final, std::string_view params);
  // Runs a sequence that takes a count, "n (default 1)".
  template <Outcome (VtInterpreter::*Run)(int n)>
  Outcome Counted(std::string_view params);
  Outcome CursorUp(int n);
  Outcome CursorDown(int n);
  Outcome CursorForward(int n);
  Outcome CursorBack(int n);
  Outcome InsertCharacters(int n);
  Outcome DeleteCharacters(int n);
  Outcome EraseCharacters(int n);
  Outcome InsertLines(int n);
  Outcome DeleteLines(int n);
  void ShiftCharacters(int n, int dir);
  Outcome ScrollLines(int n, int dir);
  Outcome CursorPosition(std::string_view params);
  Outcome EraseInLine(std::string_view params);
  bool EraseLine(std::string_view params);
  Outcome EraseInDisplay(std::string_view params);
  Outcome SetMode(std::string_view params);
  Outcome ResetMode(std::string_view params);
  Outcome ChangeMode(std::string_view params, bool on);
  Outcome SelectGraphicRendition(std::string_view params);
  Outcome StatusReport(std::string_view params);
  Outcome SetScrollRegion(std::string_view params);

  TextScreen& screen_;
  RingIo& rings_;
  DiagnosticTrace& trace_;
  Clock clock_;

  bool inEscape_ = false;
  std::array<char, 256> buffer_{};
  size_t length_ = 0;
  char passed_ = 0;
  std::optional<CursorRecord> saved_;
  MouseModes mouse_;
  int64_t lastEscapeTime_;
  std::string reply_;  // the position report, sent once its sequence has ended
};

}  // namespace vekta

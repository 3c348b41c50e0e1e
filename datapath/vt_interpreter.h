// The first stage of the receive pipeline: collects escape sequences and carries out the VT/ANSI
// subset that the board's full-screen editor uses on the text screen. A sequence it cannot carry
// out is passed on whole, so that it shows as text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "datapath/byte_stage.h"
#include "datapath/mouse_modes.h"
#include "datapath/ring_io.h"
#include "datapath/traces.h"
#include "screen/text_screen.h"

namespace vekta {

// What ESC 7 keeps for ESC 8; a column or row below 1 means nothing is saved.
struct SavedCursorRecord {
  int Col = -1, Row = -1;
  int Fg = 7, Bg = 0;
  int FontStyle = 0;
  bool Dim = false, Reverse = false;
};

class VtInterpreter final : public ByteStage {
 public:
  static constexpr size_t kMaxSequence = 250;  // a longer sequence fails

  VtInterpreter(TextScreen& screen, RingIo& rings, DiagnosticTrace& trace, Clock clock);

  std::string_view Feed(uint8_t byte) override;

  bool InEscape() const { return inEscape_; }
  std::string_view EscapeBuffer() const { return {buffer_.data(), length_}; }
  const SavedCursorRecord& SavedCursor() const { return saved_; }
  const MouseModes& Mouse() const { return mouse_; }
  // The time of the last sequence carried out; opening a port restarts it.
  int64_t LastEscapeTime() const { return lastEscapeTime_; }
  void RestartEscapeTime(int64_t now) { lastEscapeTime_ = now; }

 private:
  enum class Outcome {
    kDone,     // carried out
    kFailed,   // shown as text
    kIgnored,  // ends without effect, trace or text (lines inserted outside the scroll region)
  };

  std::string_view Collect(uint8_t byte);
  std::string_view Finish(Outcome outcome);
  void SequenceDone();
  std::string_view SequenceFailed();
  void EndSequence();
  void SendReply();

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
  Outcome Counted(char final, int n);
  void MoveCursor(char final, int n);
  void ShiftCharacters(int n, int dir);
  Outcome InsertOrDeleteLines(int n, int dir);
  Outcome CursorPosition(std::string_view params);
  bool EraseLine(std::string_view params);
  Outcome EraseInDisplay(std::string_view params);
  Outcome SetMode(std::string_view params, bool on);
  Outcome SelectGraphicRendition(std::string_view params);
  void Rendition(int value);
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
  SavedCursorRecord saved_;
  MouseModes mouse_;
  int64_t lastEscapeTime_;
  std::string reply_;  // the position report, sent once its sequence has ended
};

}  // namespace vekta

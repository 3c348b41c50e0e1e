// The control sequences (ESC "[" parameters final) that the interpreter carries out.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "datapath/escape_params.h"
#include "datapath/vt_interpreter.h"

namespace vekta {
namespace {

// Counts beyond any screen size all act alike; the cap keeps the cursor arithmetic in range.
constexpr int kMaxCount = 1 << 16;

// "n (default 1)": one number, where 0 stands for 1.
std::optional<int> Count(std::string_view params) {
  const std::optional<int> n = SingleParam(params);
  if (!n) return std::nullopt;
  return std::clamp(*n, 1, kMaxCount);
}

// The mouse word: setting a mode replaces its half of the word; resetting clears only the
// mode's own group of bits, so resetting a mode that is not active changes nothing.
struct MouseMode {
  std::string_view Params;
  int MouseModes::*Half;
  int Value;
  int Group;
};
constexpr MouseMode kMouseModes[] = {
    {"?9", &MouseModes::ReportMode, kMouseX10, 0x0F},
    {"?1000", &MouseModes::ReportMode, kMouseVt200, 0xF0},
    {"?1006", &MouseModes::Encoding, kEncodingSgr, 0x0F},
    {"?1015", &MouseModes::Encoding, kEncodingUrxvt, 0xF0},
};

// A pen in one word, so that a rendition value acts through masks read from a table: a colour
// storm sends a rendition before nearly every character, its values in no order that branches
// could learn, and a pen written a field at a time and then copied whole would wait for its
// fields to be stored. Palette indices and style bits each fit a byte.
constexpr int kBgShift = 8, kStyleShift = 16;
constexpr uint32_t kFgBits = 0xFF, kBgBits = 0xFFu << kBgShift;
constexpr uint32_t kDimBit = 1u << 24, kReverseBit = 1u << 25;

uint32_t Packed(const Pen& pen) {
  return (static_cast<uint32_t>(pen.Fg) & 0xFF) |
         (static_cast<uint32_t>(pen.Bg) & 0xFF) << kBgShift |
         (static_cast<uint32_t>(pen.FontStyle) & 0xFF) << kStyleShift | (pen.Dim ? kDimBit : 0) |
         (pen.Reverse ? kReverseBit : 0);
}

Pen Unpacked(uint32_t bits) {
  return {static_cast<int>(bits & 0xFF), static_cast<int>(bits >> kBgShift & 0xFF),
          static_cast<int>(bits >> kStyleShift & 0xFF), (bits & kDimBit) != 0,
          (bits & kReverseBit) != 0};
}

// What one value does: keeps some bits of the pen, takes some from the default pen, sets some.
// Nothing switches bold, dim, underline or reverse off but 0; unknown values do nothing.
struct RenditionMasks {
  uint32_t Keep = ~0u;
  uint32_t FromDefaults = 0;
  uint32_t Set = 0;
};
constexpr int kFirstIgnored = 50;  // this value and every one above it do nothing

constexpr std::array<RenditionMasks, kFirstIgnored + 1> kRenditions = [] {
  std::array<RenditionMasks, kFirstIgnored + 1> table{};
  table[0] = {0, ~0u, 0};
  table[1].Set = kBold << kStyleShift;
  table[2].Set = kDimBit;
  table[4].Set = kUnderline << kStyleShift;
  table[7].Set = kReverseBit;
  for (uint32_t c = 0; c < 8; ++c) {
    table[30 + c] = {~kFgBits, 0, c};
    table[40 + c] = {~kBgBits, 0, c << kBgShift};
  }
  table[39] = {~kFgBits, kFgBits, 0};
  table[49] = {~kBgBits, kBgBits, 0};
  return table;
}();

}  // namespace

template <VtInterpreter::Outcome (VtInterpreter::*Run)(int n)>
VtInterpreter::Outcome VtInterpreter::Counted(std::string_view params) {
  const std::optional<int> n = Count(params);
  return n ? (this->*Run)(*n) : Outcome::kFailed;
}

// Mode changes with a private marker ("?25", the mouse modes) are told apart by ChangeMode. The
// sequences a full-screen editor sends with nearly every change come first, since the table is
// searched in order for every sequence.
const std::array<VtInterpreter::SequenceEntry, 18> VtInterpreter::kControlSequences = {{
    {'m', "SGR", &VtInterpreter::SelectGraphicRendition},
    {'H', "CUP", &VtInterpreter::CursorPosition},
    {'K', "EL", &VtInterpreter::EraseInLine},
    {'J', "ED", &VtInterpreter::EraseInDisplay},
    {'@', "ICH", &VtInterpreter::Counted<&VtInterpreter::InsertCharacters>},
    {'A', "CUU", &VtInterpreter::Counted<&VtInterpreter::CursorUp>},
    {'B', "CUD", &VtInterpreter::Counted<&VtInterpreter::CursorDown>},
    {'C', "CUF", &VtInterpreter::Counted<&VtInterpreter::CursorForward>},
    {'D', "CUB", &VtInterpreter::Counted<&VtInterpreter::CursorBack>},
    {'L', "IL", &VtInterpreter::Counted<&VtInterpreter::InsertLines>},
    {'M', "DL", &VtInterpreter::Counted<&VtInterpreter::DeleteLines>},
    {'P', "DCH", &VtInterpreter::Counted<&VtInterpreter::DeleteCharacters>},
    {'X', "ECH", &VtInterpreter::Counted<&VtInterpreter::EraseCharacters>},
    {'f', "HVP", &VtInterpreter::CursorPosition},
    {'h', "SM", &VtInterpreter::SetMode},
    {'l', "RM", &VtInterpreter::ResetMode},
    {'n', "DSR", &VtInterpreter::StatusReport},
    {'r', "DECSTBM", &VtInterpreter::SetScrollRegion},
}};

VtInterpreter::Outcome VtInterpreter::ControlSequence(char final, std::string_view params) {
  for (const SequenceEntry& entry : kControlSequences) {
    if (entry.Byte == final) return (this->*entry.Run)(params);
  }
  return Outcome::kFailed;
}

// Up and down stop at the scroll region's edge unless the cursor starts beyond it. A target
// before the first row or column goes to the first (GotoCursor would read -1 as "keep").
VtInterpreter::Outcome VtInterpreter::CursorUp(int n) {
  const TextScreen& s = screen_;
  const int top = s.CursorRow() < s.ScrollTop() ? 1 : s.ScrollTop();
  screen_.GotoCursor(-1, std::max(s.CursorRow() - n, top));
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::CursorDown(int n) {
  const TextScreen& s = screen_;
  const int bottom = s.CursorRow() > s.ScrollBottom() ? s.Rows() : s.ScrollBottom();
  screen_.GotoCursor(-1, std::min(s.CursorRow() + n, bottom));
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::CursorForward(int n) {
  screen_.GotoCursor(screen_.CursorCol() + n, -1);
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::CursorBack(int n) {
  screen_.GotoCursor(std::max(screen_.CursorCol() - n, 1), -1);
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::InsertCharacters(int n) {
  ShiftCharacters(n, +1);
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::DeleteCharacters(int n) {
  ShiftCharacters(n, -1);
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::EraseCharacters(int n) {
  TextScreen& s = screen_;
  s.ClearArea(s.CursorCol(), s.CursorRow(), s.CursorCol() + n - 1, s.CursorRow());
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::InsertLines(int n) {
  return ScrollLines(n, -1);
}

VtInterpreter::Outcome VtInterpreter::DeleteLines(int n) {
  return ScrollLines(n, +1);
}

// Shifts beyond the end of the line would change nothing more.
void VtInterpreter::ShiftCharacters(int n, int dir) {
  TextScreen& s = screen_;
  const int span = s.Cols() - std::min(s.CursorCol(), s.Cols()) + 1;
  for (int i = 0; i < std::min(n, span); ++i) {
    s.ShiftLine(s.CursorCol(), s.Cols(), s.CursorRow(), dir);
  }
}

// Lines scroll from the cursor's row to the bottom of the region; outside the region nothing
// happens.
VtInterpreter::Outcome VtInterpreter::ScrollLines(int n, int dir) {
  TextScreen& s = screen_;
  if (s.CursorRow() < s.ScrollTop() || s.CursorRow() > s.ScrollBottom()) return Outcome::kIgnored;
  const int span = s.ScrollBottom() - s.CursorRow() + 1;
  for (int i = 0; i < std::min(n, span); ++i) {
    s.ScrollArea(1, s.CursorRow(), s.Cols(), s.ScrollBottom(), dir);
  }
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::CursorPosition(std::string_view params) {
  const int count = ParamCount(params);
  if (count < 0 || count > 2) return Outcome::kFailed;
  const int row = std::max(ParamValue(params, 1), 1);
  const int col = count == 2 ? std::max(ParamValue(params, 2), 1) : 1;
  screen_.GotoCursor(col, row);
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::EraseInLine(std::string_view params) {
  return EraseLine(params) ? Outcome::kDone : Outcome::kFailed;
}

// The cursor's own cell is erased by both the "to the end" and the "from the start" modes.
bool VtInterpreter::EraseLine(std::string_view params) {
  TextScreen& s = screen_;
  const std::optional<int> mode = SingleParam(params);
  if (mode == 0) {
    s.ClearArea(s.CursorCol(), s.CursorRow(), s.Cols(), s.CursorRow());
  } else if (mode == 1) {
    s.ClearArea(1, s.CursorRow(), s.CursorCol(), s.CursorRow());
  } else if (mode == 2) {
    s.ClearArea(1, s.CursorRow(), s.Cols(), s.CursorRow());
  } else {
    return false;
  }
  return true;
}

VtInterpreter::Outcome VtInterpreter::EraseInDisplay(std::string_view params) {
  TextScreen& s = screen_;
  const std::optional<int> mode = SingleParam(params);
  if (mode == 0) {
    EraseLine(params);
    if (s.CursorRow() < s.Rows()) s.ClearArea(1, s.CursorRow() + 1, s.Cols(), s.Rows());
  } else if (mode == 1) {
    if (s.CursorRow() > 1) s.ClearArea(1, 1, s.Cols(), s.CursorRow() - 1);
    EraseLine(params);
  } else if (mode == 2) {
    s.ClearArea(1, 1, s.Cols(), s.Rows());
  } else {
    return Outcome::kFailed;
  }
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::SetMode(std::string_view params) {
  return ChangeMode(params, true);
}

VtInterpreter::Outcome VtInterpreter::ResetMode(std::string_view params) {
  return ChangeMode(params, false);
}

VtInterpreter::Outcome VtInterpreter::ChangeMode(std::string_view params, bool on) {
  if (params == "4") {
    screen_.InsertMode = on;
    return Outcome::kDone;
  }
  if (params == "?25") {
    screen_.CursorVisible = on;
    return Outcome::kDone;
  }
  for (const MouseMode& mode : kMouseModes) {
    if (params != mode.Params) continue;
    int& half = mouse_.*mode.Half;
    half = on ? mode.Value : half & ~mode.Group;
    return Outcome::kDone;
  }
  return Outcome::kFailed;
}

// Fields are taken in order; an empty field (and an empty list) means 0.
VtInterpreter::Outcome VtInterpreter::SelectGraphicRendition(std::string_view params) {
  // The string holds only digits, ";" and "?" (any other byte ends the sequence), so a "?" is
  // the one thing that can make it something other than a list of numbers; the pen is changed
  // only once the whole list has been read as numbers.
  uint32_t pen = Packed(screen_.CurrentPen());
  const uint32_t defaults = Packed(screen_.DefaultPen());
  const bool numbers = ForEachParam(params, [&](int value) {
    const RenditionMasks& masks = kRenditions[std::min(value, kFirstIgnored)];
    pen = (pen & masks.Keep) | (defaults & masks.FromDefaults) | masks.Set;
  });
  if (!numbers) return Outcome::kFailed;
  screen_.SetPen(Unpacked(pen));
  return Outcome::kDone;
}

// The reply may name the pending-wrap column Cols + 1.
VtInterpreter::Outcome VtInterpreter::StatusReport(std::string_view params) {
  if (SingleParam(params) != 6) return Outcome::kFailed;
  reply_ = "\x1b[" + std::to_string(screen_.CursorRow()) + ";" +
           std::to_string(screen_.CursorCol()) + "R";
  return Outcome::kDone;
}

// A region that would not hold two rows is not set; the cursor goes home either way.
VtInterpreter::Outcome VtInterpreter::SetScrollRegion(std::string_view params) {
  const int count = ParamCount(params);
  if (count == 0) {
    screen_.ResetScrollRegion();
  } else if (count == 2) {
    screen_.SetScrollRegion(ParamValue(params, 1), ParamValue(params, 2));
  } else {
    return Outcome::kFailed;
  }
  screen_.GotoCursor(1, 1);
  return Outcome::kDone;
}

}  // namespace vekta

// The control sequences (ESC "[" parameters final) that the interpreter carries out.
#include <algorithm>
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

}  // namespace

VtInterpreter::Outcome VtInterpreter::ControlSequence(char final, std::string_view params) {
  switch (final) {
    case '@':
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'L':
    case 'M':
    case 'P':
    case 'X': {
      const std::optional<int> n = Count(params);
      return n ? Counted(final, *n) : Outcome::kFailed;
    }
    case 'H':
    case 'f':
      return CursorPosition(params);
    case 'J':
      return EraseInDisplay(params);
    case 'K':
      return EraseLine(params) ? Outcome::kDone : Outcome::kFailed;
    case 'h':
      return SetMode(params, true);
    case 'l':
      return SetMode(params, false);
    case 'm':
      return SelectGraphicRendition(params);
    case 'n':
      return StatusReport(params);
    case 'r':
      return SetScrollRegion(params);
    default:
      return Outcome::kFailed;
  }
}

VtInterpreter::Outcome VtInterpreter::Counted(char final, int n) {
  TextScreen& s = screen_;
  switch (final) {
    case '@':
      ShiftCharacters(n, +1);
      break;
    case 'P':
      ShiftCharacters(n, -1);
      break;
    case 'L':
      return InsertOrDeleteLines(n, -1);
    case 'M':
      return InsertOrDeleteLines(n, +1);
    case 'X':
      s.ClearArea(s.CursorCol, s.CursorRow, s.CursorCol + n - 1, s.CursorRow);
      break;
    default:
      MoveCursor(final, n);
      break;
  }
  return Outcome::kDone;
}

// Up and down stop at the scroll region's edge unless the cursor starts beyond it. A target
// before the first row or column goes to the first (GotoCursor would read -1 as "keep").
void VtInterpreter::MoveCursor(char final, int n) {
  TextScreen& s = screen_;
  switch (final) {
    case 'A': {
      const int top = s.CursorRow < s.ScrollTop ? 1 : s.ScrollTop;
      s.GotoCursor(-1, std::max(s.CursorRow - n, top));
      break;
    }
    case 'B': {
      const int bottom = s.CursorRow > s.ScrollBottom ? s.Rows : s.ScrollBottom;
      s.GotoCursor(-1, std::min(s.CursorRow + n, bottom));
      break;
    }
    case 'C':
      s.GotoCursor(s.CursorCol + n, -1);
      break;
    case 'D':
      s.GotoCursor(std::max(s.CursorCol - n, 1), -1);
      break;
    default:
      break;
  }
}

// Shifts beyond the end of the line would change nothing more.
void VtInterpreter::ShiftCharacters(int n, int dir) {
  TextScreen& s = screen_;
  const int span = s.Cols - std::min(s.CursorCol, s.Cols) + 1;
  for (int i = 0; i < std::min(n, span); ++i) s.ShiftLine(s.CursorCol, s.Cols, s.CursorRow, dir);
}

// Lines scroll from the cursor's row to the bottom of the region; outside the region nothing
// happens.
VtInterpreter::Outcome VtInterpreter::InsertOrDeleteLines(int n, int dir) {
  TextScreen& s = screen_;
  if (s.CursorRow < s.ScrollTop || s.CursorRow > s.ScrollBottom) return Outcome::kIgnored;
  const int span = s.ScrollBottom - s.CursorRow + 1;
  for (int i = 0; i < std::min(n, span); ++i) {
    s.ScrollArea(1, s.CursorRow, s.Cols, s.ScrollBottom, dir);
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

// The cursor's own cell is erased by both the "to the end" and the "from the start" modes.
bool VtInterpreter::EraseLine(std::string_view params) {
  TextScreen& s = screen_;
  const std::optional<int> mode = SingleParam(params);
  if (mode == 0) {
    s.ClearArea(s.CursorCol, s.CursorRow, s.Cols, s.CursorRow);
  } else if (mode == 1) {
    s.ClearArea(1, s.CursorRow, s.CursorCol, s.CursorRow);
  } else if (mode == 2) {
    s.ClearArea(1, s.CursorRow, s.Cols, s.CursorRow);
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
    if (s.CursorRow < s.Rows) s.ClearArea(1, s.CursorRow + 1, s.Cols, s.Rows);
  } else if (mode == 1) {
    if (s.CursorRow > 1) s.ClearArea(1, 1, s.Cols, s.CursorRow - 1);
    EraseLine(params);
  } else if (mode == 2) {
    s.ClearArea(1, 1, s.Cols, s.Rows);
  } else {
    return Outcome::kFailed;
  }
  return Outcome::kDone;
}

VtInterpreter::Outcome VtInterpreter::SetMode(std::string_view params, bool on) {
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
  if (ParamCount(params) < 0) return Outcome::kFailed;
  for (;;) {
    const size_t end = params.find(';');
    Rendition(SingleParam(params.substr(0, end)).value_or(0));
    if (end == std::string_view::npos) break;
    params.remove_prefix(end + 1);
  }
  return Outcome::kDone;
}

// Nothing switches bold, dim, underline or reverse off but 0; unknown values do nothing.
void VtInterpreter::Rendition(int value) {
  TextScreen& s = screen_;
  if (value >= 30 && value <= 37) s.CurFg = value - 30;
  if (value >= 40 && value <= 47) s.CurBg = value - 40;
  switch (value) {
    case 0:
      DefaultAttributes();
      break;
    case 1:
      s.FontStyle |= kBold;
      break;
    case 2:
      s.DimFlag = true;
      break;
    case 4:
      s.FontStyle |= kUnderline;
      break;
    case 7:
      s.ReverseFlag = true;
      break;
    case 39:
      s.CurFg = s.DefaultFg;
      break;
    case 49:
      s.CurBg = s.DefaultBg;
      break;
    default:
      break;
  }
}

// The reply may name the pending-wrap column Cols + 1.
VtInterpreter::Outcome VtInterpreter::StatusReport(std::string_view params) {
  if (SingleParam(params) != 6) return Outcome::kFailed;
  reply_ =
      "\x1b[" + std::to_string(screen_.CursorRow) + ";" + std::to_string(screen_.CursorCol) + "R";
  return Outcome::kDone;
}

// A region that would not hold two rows is not set; the cursor goes home either way.
VtInterpreter::Outcome VtInterpreter::SetScrollRegion(std::string_view params) {
  TextScreen& s = screen_;
  const int count = ParamCount(params);
  if (count == 0) {
    s.ScrollTop = 1;
    s.ScrollBottom = s.Rows;
  } else if (count == 2) {
    const int top = std::max(ParamValue(params, 1), 1);
    const int bottom = std::min(ParamValue(params, 2), s.Rows);
    if (top < bottom) {
      s.ScrollTop = top;
      s.ScrollBottom = bottom;
    }
  } else {
    return Outcome::kFailed;
  }
  s.GotoCursor(1, 1);
  return Outcome::kDone;
}

}  // namespace vekta

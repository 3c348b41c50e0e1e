// The pure rules of mouse reporting: the bytes of a click report in each mode and encoding, and
// the cursor key a wheel turn becomes.
#pragma once

#include <string>
#include <string_view>

#include "datapath/traces.h"
#include "input/virtual_keys.h"

namespace vekta {

// 4 for Shift, plus 8 for Alt, plus 16 for Ctrl.
int MouseModifiers(ShiftState shift);

// The report of a press or release; empty where the mode reports nothing (off, or a release in
// X10 mode).
std::string BuildMouseReport(const MouseReportTrace& click);

// The cursor key of one wheel event: up and down, or with Shift left and right; a positive
// delta turns away from the user. Empty for a zero delta.
std::string_view WheelSequence(int delta, bool shift);

// The turn of one wheel event, from whichever axis carries it: Qt reports a turn made with Alt
// held on the horizontal axis.
constexpr int WheelTurn(int vertical, int horizontal) {
  return vertical != 0 ? vertical : horizontal;
}

}  // namespace vekta

/*
 * Builds the escape sequence for a click, or an empty string where the mode has nothing to report,
 * and picks the cursor sequence for a wheel turn. Everything comes from the arguments; no state is
 * kept.
 */
#include "input/mouse_report.h"

#include "datapath/mouse_modes.h"

namespace vekta {
namespace {

constexpr int kButtonBase = 32;     // button 0 (the left one) pressed
constexpr int kReleaseButton = 35;  // button 3: released
constexpr int kCoordinateBase = 32;

std::string Cell(const MouseReportTrace& click) {
  return std::to_string(click.Col) + ";" + std::to_string(click.Row);
}

std::string DefaultEncoding(int button, const MouseReportTrace& click) {
  std::string report = "\x1b[M";
  report += char(button);
  report += char(click.Col + kCoordinateBase);  // column 160 is the raw byte 192
  report += char(click.Row + kCoordinateBase);
  return report;
}

}  // namespace

int MouseModifiers(ShiftState shift) {
  return (Holds(shift, kShift) ? 4 : 0) + (Holds(shift, kAlt) ? 8 : 0) +
         (Holds(shift, kCtrl) ? 16 : 0);
}

std::string BuildMouseReport(const MouseReportTrace& click) {
  const bool vt200 = click.Mode == kMouseVt200;
  // Past this test the mode is VT200, or X10 with a press.
  if (!vt200 && (click.Mode != kMouseX10 || !click.Press)) return {};
  // X10 style knows neither modifiers nor releases.
  const int m = vt200 ? click.Modifiers : 0;
  // Ctrl with a press gives 16 + 32 = 48; a release without modifiers gives 35.
  const int button = m + (click.Press ? kButtonBase : kReleaseButton);
  switch (click.Encoding) {
    case kEncodingSgr:
      // SGR sends the modifiers without the base of 32, since the final letter tells a press from
      // a release.
      return "\x1b[<" + std::to_string(m) + ";" + Cell(click) + (click.Press ? "M" : "m");
    case kEncodingUrxvt:
      return "\x1b[" + std::to_string(button) + ";" + Cell(click) + "M";
    default:
      return DefaultEncoding(button, click);
  }
}

std::string_view WheelSequence(int delta, bool shift) {
  if (delta == 0) return {};
  if (shift) return delta > 0 ? "\x1b[D" : "\x1b[C";
  return delta > 0 ? "\x1b[A" : "\x1b[B";
}

}  // namespace vekta

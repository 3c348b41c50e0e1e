/*
 * Turns a 24-hour time into 12-hour text.
 */
#include "input/clock_notice.h"

#include <cstdio>

namespace vekta {

std::string ClockNoticeText(int hour, int minute) {
  // Hours 0 and 12 both leave 0, shown as 12; 13 gives 1.
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%2d:%02d %s", twelve, minute, hour < 12 ? "am" : "pm");
  return text;
}

}  // namespace vekta

// The text of the notice that ctrl-1 shows: the time of day on the 12-hour clock.
#pragma once

#include <string>

namespace vekta {

inline constexpr int kClockNoticeMs = 750;

// "hh:nn am" or "hh:nn pm", the leading "0" of the hour replaced by a space (" 9:05 pm").
std::string ClockNoticeText(int hour, int minute);

}  // namespace vekta

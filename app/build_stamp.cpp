/*
 * Reads the compiler's date and time texts into numbers and derives the release text from the
 * date. ReleaseString chains the steps: ThisBuild parses the macros, then ReleaseStringOf does the
 * calendar work.
 */
#include "app/build_stamp.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace vekta {
namespace {

// from_chars does not skip blanks, so the padding in "Jan  4 2026" has to go first. Text without a
// leading digit gives 0.
int Number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

BuildStamp ParseBuildStamp(std::string_view date, std::string_view time) {
  constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  BuildStamp stamp;
  for (size_t m = 0; m < kMonths.size(); ++m) {
    if (date.starts_with(kMonths[m])) stamp.Month = static_cast<int>(m) + 1;
  }
  stamp.Day = Number(date.substr(4, 2));
  stamp.Year = Number(date.substr(7, 4));
  stamp.Hour = Number(time.substr(0, 2));
  stamp.Minute = Number(time.substr(3, 2));
  return stamp;
}

BuildStamp ThisBuild() {
  // The macros are filled in when this source is compiled, so the stamp changes only when it is
  // compiled again.
  return ParseBuildStamp(__DATE__, __TIME__);
}

// An ISO week belongs to the year of its Thursday and is counted from that year's first one.
std::string ReleaseStringOf(const BuildStamp& stamp) {
  using namespace std::chrono;
  const sys_days day{year{stamp.Year} / stamp.Month / stamp.Day};
  // Friday 2027-01-01 has fromMonday 4, so its Thursday is 2026-12-31. That lies 364 days after
  // January 1: 364 / 7 + 1 gives week 53 and the text "2026.53".
  const unsigned fromMonday = (weekday{day}.iso_encoding() - 1);
  const sys_days thursday = day - days{fromMonday} + days{3};
  const year isoYear = year_month_day{thursday}.year();
  const int week = static_cast<int>((thursday - sys_days{isoYear / January / 1}).count() / 7) + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%.4d.%.2d", static_cast<int>(isoYear), week);
  return text;
}

std::string ReleaseString() {
  return ReleaseStringOf(ThisBuild());
}

}  // namespace vekta

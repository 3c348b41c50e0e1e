// The clock notice: the 12-hour clock, a space in place of the hour's leading zero.
#include "input/clock_notice.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

TEST(ClockNotice, TwelveHourClockWithoutTheLeadingZero) {
  struct Case {
    int hour, minute;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "12:00 am"},   {0, 59, "12:59 am"},  {9, 5, " 9:05 am"},
      {11, 59, "11:59 am"}, {12, 0, "12:00 pm"},  {13, 7, " 1:07 pm"},
      {21, 5, " 9:05 pm"},  {22, 30, "10:30 pm"}, {23, 59, "11:59 pm"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClockNoticeText(c.hour, c.minute), c.text) << c.hour << ":" << c.minute;
}

}  // namespace
}  // namespace vekta

#include "app/build_stamp.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

TEST(BuildStampTest, ReadsTheCompilersDateAndTime) {
  const BuildStamp stamp = ParseBuildStamp("Jan  4 2026", "13:05:59");
  EXPECT_EQ(stamp.Year, 2026);
  EXPECT_EQ(stamp.Month, 1);
  EXPECT_EQ(stamp.Day, 4);
  EXPECT_EQ(stamp.Hour, 13);
  EXPECT_EQ(stamp.Minute, 5);
  EXPECT_EQ(ParseBuildStamp("Dec 16 2026", "00:00:00").Month, 12);
}

TEST(BuildStampTest, ReleaseIsTheIsoYearAndWeek) {
  struct Case {
    int year, month, day;
    const char* release;
  };
  const Case cases[] = {
      {2026, 1, 4, "2026.01"},  // a Sunday, the end of the first week
      {2026, 12, 16, "2026.51"},
      {2024, 12, 30, "2025.01"},  // a Monday whose Thursday lies in the next year
      {2021, 1, 3, "2020.53"},    // a Sunday still in the last week of the year before
      {2027, 1, 1, "2026.53"},    // 2026 starts on a Thursday and has 53 weeks
      {2008, 12, 29, "2009.01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReleaseStringOf({c.year, c.month, c.day}), c.release)
        << c.year << "-" << c.month << "-" << c.day;
  }
  EXPECT_EQ(ReleaseString().size(), 7u) << ReleaseString();
}

}  // namespace
}  // namespace vekta

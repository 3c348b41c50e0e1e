/*
 * Checks how the parameter text of an escape sequence is read, with one table for a single number
 * and one for lists split at semicolons.
 */
#include "datapath/escape_params.h"

#include <gtest/gtest.h>

#include <climits>

namespace vekta {
namespace {

TEST(EscapeParams, SingleParamReadsOneNumberInThe32BitRange) {
  struct Case {
    std::string_view params;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"", 0},
      {"0", 0},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"2147483648", std::nullopt},
      {"1;2", std::nullopt},
      {";", std::nullopt},
      {"?5", std::nullopt},
      {"5?", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SingleParam(c.params), c.value) << c.params;
}

TEST(EscapeParams, ParamCountAndValues) {
  struct Case {
    std::string_view params;
    int count;
    int first, second, third;
  };
  // A field too large for an int still counts but reads as 0, so "99999999999;3" has count 2 and
  // values 0 and 3. A ? turns the count into -1, and fields past the end read as 0.
  const Case cases[] = {
      {"", 0, 0, 0, 0},     {"5", 1, 5, 0, 0},     {";7", 2, 0, 7, 0},
      {"1;;4", 3, 1, 0, 4}, {"1;2;3", 3, 1, 2, 3}, {"99999999999;3", 2, 0, 3, 0},
      {"?25", -1, 0, 0, 0}, {";", 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParamCount(c.params), c.count) << c.params;
    EXPECT_EQ(ParamValue(c.params, 1), c.first) << c.params;
    EXPECT_EQ(ParamValue(c.params, 2), c.second) << c.params;
    EXPECT_EQ(ParamValue(c.params, 3), c.third) << c.params;
  }
}

}  // namespace
}  // namespace vekta

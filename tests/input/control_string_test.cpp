// The control-string input's text: decimal codes after "/", "//" for a slash, and the slash
// without a digit that sends nothing at all.
#include "input/control_string.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

TEST(ControlString, CodesSlashesAndPlainText) {
  struct Case {
    std::string_view input;
    std::optional<std::string> bytes;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"abc/13/10", "abc\r\n"},
      {"/1234",
       "\x7b"
       "4"},  // three digits at most; the fourth is text
      {"//", "/"},
      {"/27[2J", "\x1b[2J"},
      {"/0", "\0"s},
      {"/256", "\0"s},  // the low 8 bits
      {"/999", "\xe7"},
      {"/007x", "\ax"},
      {"x//13", "x/13"},
      {"", ""},
      {"a/b", std::nullopt},
      {"a/", std::nullopt},
      {"///", std::nullopt},
      {"/", std::nullopt},
      {"/13/", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseControlString(c.input), c.bytes) << c.input;
}

TEST(ControlString, TenThousandCharactersAreConvertedWholeOrRefusedWhole) {
  std::string input, expected;
  for (int i = 0; i < 2500; ++i) {
    input += "a/65";
    expected += "aA";
  }
  ASSERT_EQ(input.size(), 10000u);
  EXPECT_EQ(ParseControlString(input), expected);
  input.back() = '/';  // the last code loses its digits
  EXPECT_EQ(ParseControlString(input), std::nullopt);
}

}  // namespace
}  // namespace vekta

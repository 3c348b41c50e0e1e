// Preparing a text for upload: the normalisation, the test that lets a bare word through
// unchanged, and the reading of a text file as lines.
#include "transfer/upload_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vekta {
namespace {

using namespace std::string_literals;

TEST(NormalizeUploadText, MakesSevenBitLinesEndedByOneCr) {
  struct Case {
    const char* name;
    std::string in;
    bool keepCtrlZ;
    bool fill;
    std::string out;
  };
  // Bit 7 goes before line ends are looked for: 0x8D becomes 0x0D, a CR, and pairs with the LF
  // after it. 0xC3 0xA9 becomes 0x43 0x29, "C)". Dropping ESC does not drop the rest of its
  // sequence, so "[K" stays. Fill counts the added CR: "AB\r" is 3 bytes and gets 125 NULs, while
  // 127 x and a CR make 128 and get none. The s suffix keeps the text after an embedded NUL.
  const Case cases[] = {
      {"a word gets its line end", "PRINT", true, false, "PRINT\r"},
      {"trailing spaces and an empty line go", "10 PRINT 1  \r\n20 END\r\n\r\n", true, false,
       "10 PRINT 1\r20 END\r"},
      {"LF and CR alone end lines too", "A\nB\rC", true, false, "A\rB\rC\r"},
      {"CR CR LF is two line ends", "A\r\r\nB", true, false, "A\r\rB\r"},
      {"an LF after high-bit CR pairs with it", "A\x8D\nB", true, false, "A\rB\r"},
      {"bit 7 cleared: UTF-8 e-acute becomes C and )", "A\xC3\xA9\nB", true, false, "AC)\rB\r"},
      {"controls other than HT dropped, DEL kept", "A\x01\tB\x7F\x1b[K\x00\n"s, true, false,
       "A\tB\x7F[K\r"},
      {"spaces before a CR go even across a dropped control", "A \x02 \rB", true, false, "A\rB\r"},
      {"spaces, then CRs, at the end go", "A\r\r  ", true, false, "A\r"},
      {"ctrl-Z kept ends the text without CR", "10 END\r\n\x1a", true, false, "10 END\r\x1a"},
      {"ctrl-Z dropped when not kept", "10 END\r\n\x1a", false, false, "10 END\r"},
      {"only blanks leave nothing", " \r\n \n", true, false, ""},
      {"fill pads to 128", "AB", false, true, "AB\r" + std::string(125, '\0')},
      {"fill leaves a whole block alone", std::string(127, 'x'), false, true,
       std::string(127, 'x') + '\r'},
      {"fill leaves an empty text empty", "\r\n", false, true, ""},
  };
  for (const Case& c : cases) {
    // The text is changed in place, so each case works on a copy.
    std::string text = c.in;
    NormalizeUploadText(text, c.keepCtrlZ, c.fill);
    EXPECT_EQ(text, c.out) << c.name;
  }
}

// A byte counts when its low seven bits are 1 to 31. 0x8A gives 10 and 0x9F gives 31, so both
// count; 0x80 gives 0, DEL is 127 and 0xC3 gives 0x43, so these do not.
TEST(HasNoControlChars, LooksForBytesOneToThirtyOneWithBitSevenCleared) {
  const std::pair<std::string, bool> cases[] = {
      {"PRINT", true},       {"", true},
      {"caf\xC3\xA9", true}, {"NUL\0 and DEL\x7F do not count"s, true},
      {"TAB\t", false},      {"line\r", false},
      {"\x1b[K", false},     {"high\x8A is LF", false},
      {"\x9F", false},       {"\x80", true},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(HasNoControlChars(text), expected) << text;
}

// CR LF is one line end, but LF followed by CR LF is two, so "A\n\r\nB" has an empty line in the
// middle. A missing last line end is added, yet an empty file stays empty and does not become one
// empty line.
TEST(JoinFileLines, EndsEveryLineWithOneLf) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},           {"PRINT", "PRINT\n"},     {"A\r\nB\r\n", "A\nB\n"},
      {"A\nB", "A\nB\n"}, {"A\rB\r", "A\nB\n"},     {"A\r\rB", "A\n\nB\n"},
      {"\n", "\n"},       {"A\n\r\nB", "A\n\nB\n"},
  };
  for (const auto& [bytes, lines] : cases) EXPECT_EQ(JoinFileLines(bytes), lines) << bytes;
}

}  // namespace
}  // namespace vekta

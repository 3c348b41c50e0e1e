/*
 * Checks the command parser and its number conversion on tables of texts and expected results,
 * with no layer or interpreter involved. Command texts are wrapped in DLE and CR, and the parse is
 * written back as a short string, so that letter, parameters and failure are compared in one go.
 * Numbers go straight to the converter, where an empty optional means refusal. The length limit is
 * tested on the whole string, DLE and CR included.
 */
#include "graphics/vekta_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vekta {
namespace {

const std::string DLE = "\x10";
const std::string CR = "\r";

// "L 1 2 3 4" for a parsed command, "fails" when there is none.
std::string Parsed(const std::string& text) {
  const auto command = ParseVektaCommand(DLE + text + CR);
  if (!command) return "fails";
  std::string out(1, command->Entry->Letter);
  // The letter decides how many entries of Params are printed; the rest of the array is not looked
  // at.
  for (int i = 0; i < VektaParameterCount(command->Entry->Letter); ++i) {
    out += " " + std::to_string(command->Params[static_cast<size_t>(i)]);
  }
  return out;
}

TEST(ParseVektaCommand, WordsParametersAndSeparators) {
  struct Case {
    std::string text, parsed;
  };
  // Separators may pile up between parameters, and a sign may follow the command word directly, as
  // in "L-5,10;20 30". A sign inside a parameter does not start a new one: "P 1 2-3" fails.
  const std::vector<Case> cases = {
      {"?", "?"},
      {" ? ", "?"},
      {"? 1", "fails"},
      {"i 0 255 0 3", "I 0 255 0 3"},
      {"I 0 255 0 3", "I 0 255 0 3"},
      {"ink 300 -20 128 1", "I 300 -20 128 1"},
      {"InK 1 2 3 4", "I 1 2 3 4"},
      {"clear", "fails"},
      {"CLEAR", "fails"},
      {"clear 1 2 3 4", "C 1 2 3 4"},
      {"L 1 2 3 4 5", "fails"},
      {"L 1 2 3", "fails"},
      {"L-5,10;20 30", "L -5 10 20 30"},
      {"L+5,10,20,30", "L 5 10 20 30"},
      {"LINE-5 10 20 30", "L -5 10 20 30"},
      {"L\t 1,,;; 2\x01 3 , 4  ", "L 1 2 3 4"},
      {"L 1, ,2 3 4", "L 1 2 3 4"},
      {"M 3.9 -3.9", "M 3 -3"},
      {"P 1e2 -1.5E1", "P 100 -15"},
      {"arc 1 2 3 4 5 6", "A 1 2 3 4 5 6"},
      {"Scroll 0 0 9 9 -1 0", "S 0 0 9 9 -1 0"},
      {"drawto 1 2", "D 1 2"},
      {"moveto 1 2", "M 1 2"},
      {"fill 1 2", "F 1 2"},
      {"plot 1 2", "P 1 2"},
      {"f", "fails"},
      {"p", "fails"},
      {"X 1 2", "fails"},
      {"LINES 1 2 3 4", "fails"},
      {"", "fails"},
      {" ,; ", "fails"},
      {"-5 10", "fails"},
      {"P 1 x", "fails"},
      {"P 1 2-3", "fails"},
      {"P 1-2 3", "fails"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.parsed) << "DLE " << c.text << " CR";
}

TEST(ParseVektaCommand, TooLongNeverParses) {
  // The 7 bytes taken off are DLE, the five of "P 1 2" and CR. Taking off 6 below makes the string
  // one byte too long.
  const std::string longest = DLE + "P 1 2" + std::string(kMaxCommandString - 7, ' ') + CR;
  ASSERT_EQ(longest.size(), kMaxCommandString);
  EXPECT_TRUE(ParseVektaCommand(longest));
  EXPECT_FALSE(ParseVektaCommand(DLE + "P 1 2" + std::string(kMaxCommandString - 6, ' ') + CR));
}

TEST(ConvertVektaNumber, DecimalsTruncateTowardZeroWithin32Bits) {
  struct Case {
    std::string text;
    std::optional<int32_t> value;
  };
  // The exponent is applied first, then the fraction dropped, then the range judged: 1.25e1 is
  // 12.5 and gives 12, 0.0000000001e12 gives 100, and 2147483647.99 still fits while 2147483648
  // does not.
  const std::vector<Case> cases = {
      {"0", 0},
      {"42", 42},
      {"+42", 42},
      {"-42", -42},
      {"007", 7},
      {"3.9", 3},
      {"-3.9", -3},
      {"-0.5", 0},
      {".5", 0},
      {"5.", 5},
      {"1e2", 100},
      {"1E+2", 100},
      {"1.25e1", 12},
      {"150e-2", 1},
      {"1e-999999999", 0},
      {"0e999999999", 0},
      {"2147483647", 2147483647},
      {"2147483647.99", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483648.9", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"4294967296", std::nullopt},
      {"1e10", std::nullopt},
      {"1e999999999", std::nullopt},
      {"0.0000000001e12", 100},
      {"0.000000000000000000000000000001e40", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"e1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
      {"1,5", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertVektaNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace vekta

/*
 * Checks the fallback for unknown baud rates and the conversion between framing numbers and text
 * such as "8-N-1", in both directions, from tables of cases.
 */
#include "serial/port_settings.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

TEST(SupportedRate, KeepsTheThirtyRatesAndReplacesAnyOtherBy38400) {
  for (const int rate : kBaudRates) EXPECT_EQ(SupportedRate(rate), rate);
  // Nothing is rounded to a neighbour: 49 becomes 38400 and not 50.
  for (const int rate : {0, -9600, 1, 49, 12345, 38401, 4000001, 7200}) {
    EXPECT_EQ(SupportedRate(rate), 38400) << rate;
  }
}

TEST(FramingText, WritesDigitsAndParityLetterAndCutsToFiveCharacters) {
  struct Case {
    int dataBits, parity, stopBits;
    const char* text;
  };
  // Parity 0 is N, 1 is O and 2 is E; other values are written as N. Ten data bits would give the
  // six characters "10-N-1", so the last one is cut off.
  const Case cases[] = {
      {8, 0, 1, "8-N-1"},  {7, 2, 2, "7-E-2"}, {5, 1, 1, "5-O-1"},
      {8, -1, 1, "8-N-1"}, {8, 3, 1, "8-N-1"}, {10, 0, 1, "10-N-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FramingText(c.dataBits, c.parity, c.stopBits), c.text) << c.text;
  }
}

TEST(ParseFramingText, ReadsDigitOneParityLetterThreeAndDigitFive) {
  struct Case {
    const char* text;
    int dataBits, parity, stopBits;
  };
  // An unknown letter reads as -1, which FramingText writes as N. Empty text is no error either.
  const Case cases[] = {
      {"8-N-1", 8, 0, 1}, {"7-E-2", 7, 2, 2},
      {"6-O-1", 6, 1, 1}, {"8-X-1", 8, -1, 1},  // an unknown letter: no parity
      {"", 0, -1, 0},  // nothing to read: the "any other value" defaults of opening
  };
  for (const Case& c : cases) {
    const Framing f = ParseFramingText(c.text);
    EXPECT_EQ(f.DataBits, c.dataBits) << c.text;
    EXPECT_EQ(f.Parity, c.parity) << c.text;
    EXPECT_EQ(f.StopBits, c.stopBits) << c.text;
  }
}

}  // namespace
}  // namespace vekta

/*
 * Checks the table from screen bytes to Unicode characters at sample bytes from both halves of its
 * range, and its slashed zero switch both on and off.
 */
#include "screen/glyph_table.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

TEST(GlyphTable, AsciiCodePage437AndTheExceptions) {
  const GlyphTable table;
  // 0xFE gives the small square U+25AA, where code page 437 has U+25A0.
  const std::pair<uint8_t, char32_t> cases[] = {
      {0x00, 0x0000}, {0x41, U'A'},   {0x7E, U'~'},    {0x7F, 0x2302}, {0x80, 0x00C7},
      {0x9E, 0x20A7}, {0xB3, 0x2502}, {0xDB, 0x2588},  {0xE0, 0x03B1}, {0xFD, 0x00B2},
      {0xFE, 0x25AA}, {0xFF, 0x00A0}, {0x30, U'0'},
  };
  for (const auto& [byte, glyph] : cases) EXPECT_EQ(table[byte], glyph) << int(byte);
}

TEST(GlyphTable, SlashedZeroSwitch) {
  GlyphTable table;
  table.SetSlashedZero(true);
  EXPECT_EQ(table['0'], U'\u00D8');
  EXPECT_TRUE(table.SlashedZero());
  table.SetSlashedZero(false);
  EXPECT_EQ(table['0'], U'0');
}

}  // namespace
}  // namespace vekta

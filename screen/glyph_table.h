// Which Unicode character is drawn for each received byte: ASCII as itself, code page 437 above
// 0x7F, with a house glyph for DEL and a small square for 0xFE.
#pragma once

#include <array>
#include <cstdint>

namespace vekta {

class GlyphTable {
 public:
  GlyphTable();

  char32_t operator[](uint8_t byte) const { return glyphs_[byte]; }

  // The digit zero drawn as a slashed O so that it differs from the letter.
  void SetSlashedZero(bool on) { glyphs_['0'] = on ? U'\u00D8' : U'0'; }
  bool SlashedZero() const { return glyphs_['0'] != U'0'; }

 private:
  std::array<char32_t, 256> glyphs_;
};

}  // namespace vekta

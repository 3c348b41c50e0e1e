/*
 * Repairs settings in place after they were read and derives the font size and screen geometry
 * from them. FontFits judges a font by the size ChosenFontSize picks, so a bad number that loses
 * the choice does no harm.
 */
#include "app/settings_range.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vekta {
namespace {

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Without the cast, bytes from 0x80 up, as in UTF-8 names, could be negative and count as
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' || byte == 0x7F;
  });
}

int Adjustment(int pixels) {
  return std::clamp(pixels, -SettingsRange::kMaxAdjustment, SettingsRange::kMaxAdjustment);
}

bool FontFits(const AppSettings& s) {
  const FontSize size = ChosenFontSize(s);
  return !s.FontName.empty() && size.Value >= 1 && size.Value <= SettingsRange::kMaxFontSize;
}

}  // namespace

FontSize ChosenFontSize(const AppSettings& s) {
  // The height is compared with its sign: 12 points win over -16, but against 12 the tie goes to
  // the height.
  if (s.FontPoints > 0 && s.FontPoints > s.FontHeight) return {true, s.FontPoints};
  // A height outside int's negatable range is as unusable as 0.
  return {false, s.FontHeight == std::numeric_limits<int>::min() ? 0 : std::abs(s.FontHeight)};
}

void BringIntoRange(AppSettings& s) {
  using G = ScreenGeometry;
  if (HasControlCharacter(s.Port.Path)) s.Port.Path.clear();
  if (!FontFits(s)) {
    s.FontName = AppSettings::kDefaultFontName;
    s.FontPoints = 0;
    s.FontHeight = AppSettings::kDefaultFontHeight;
  }
  s.Cols = std::clamp(s.Cols, G::kMinCols, G::kMaxCols);
  s.Rows = std::clamp(s.Rows, G::kMinRows, G::kMaxRows);
  for (int* pixels : {&s.ExtraWidth, &s.ExtraHeight, &s.TextOffsetX, &s.TextOffsetY}) {
    *pixels = Adjustment(*pixels);
  }
  for (PaletteColour& colour : s.Palette) colour &= 0xFFFFFFu;
}

ScreenGeometry GeometryOf(const AppSettings& s, int hashWidth, int hashHeight) {
  // A 10 pixel "#" with an adjustment of -39 gives -29, so the sums need Clamped.
  return Clamped({s.Cols, s.Rows, hashWidth + s.ExtraWidth, hashHeight + s.ExtraHeight});
}

}  // namespace vekta

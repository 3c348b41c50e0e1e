// Values an edited or damaged settings file can hold that nothing else could: each is brought
// into the range its dialog allows, or back to its default, before anything is laid out.
#pragma once

#include "app/app_settings.h"
#include "screen/screen_geometry.h"

namespace vekta {

struct SettingsRange {
  static constexpr int kMaxAdjustment = 39;  // cell adjustments and glyph offsets, either sign
  static constexpr int kMaxFontSize = 99;    // points or pixels
};

// Columns and rows, adjustments and offsets are clamped; an empty font name, or a font whose
// winning size is 0 or too large, goes back to the default font; a port path with control
// characters is forgotten; palette colours keep their low 24 bits.
void BringIntoRange(AppSettings& settings);

// How the font is to be set: by its point size when that is the larger number, else by its
// height in pixels.
struct FontSize {
  bool Points;
  int Value;

  bool operator==(const FontSize&) const = default;
};
FontSize ChosenFontSize(const AppSettings& settings);

// The screen in cells and the cell the font's "#" measures, with the adjustments added.
ScreenGeometry GeometryOf(const AppSettings& settings, int hashWidth, int hashHeight);

}  // namespace vekta

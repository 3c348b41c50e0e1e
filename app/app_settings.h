// The values that survive a restart, as the settings file holds them: one field a line.
#pragma once

#include <string>

#include "screen/palette.h"
#include "serial/port_settings.h"

namespace vekta {

struct AppSettings {
  static constexpr const char* kDefaultFontName = "Monospace";
  static constexpr int kDefaultFontHeight = -16;

  PortSettings Port;  // the remembered port, not the open one
  std::string FontName = kDefaultFontName;
  // Points, or 0 for the size the toolkit derives from the height. The larger of the two wins:
  // with the usual negative height (pixels), the point size.
  int FontPoints = 0;
  int FontHeight = kDefaultFontHeight;
  int Cols = 80;
  int Rows = 24;
  int ExtraWidth = 0;  // pixels added to the measured cell
  int ExtraHeight = 0;
  int TextOffsetX = 0;
  int TextOffsetY = 0;
  bool CentreGlyphX = false;
  bool CentreGlyphY = false;
  bool SlashedZero = false;
  int FontColour = 7;  // 1..7 the default text colour, 8 the black/white swap
  int DimMode = kDimEnabled;
  int BellVolume = 50;
  PaletteTable Palette = DefaultPalette;  // as the user sees it, never swapped

  bool operator==(const AppSettings&) const = default;
};

}  // namespace vekta

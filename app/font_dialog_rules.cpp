/*
 * Holds the font dialog's decisions as plain functions, with text measuring and dots per inch
 * passed in. FontListing walks the families in batches and remembers what it has listed. The size
 * functions carry a FontChoice to a FontSize and back, and the cell functions lead from a measured
 * "#" through limits and fit to a refusal text.
 */
#include "app/font_dialog_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vekta {

bool Monospaced(const TextWidth& width) {
  if (width("WMWMWM") != width("iiiiii")) return false;
  const int hash = width("#");
  for (char c = '!'; c <= '~'; ++c) {
    if (width(std::string_view(&c, 1)) != hash) return false;
  }
  return true;
}

FontListing::FontListing(std::vector<std::string> families, std::string current)
    : families_(std::move(families)), current_(std::move(current)) {}

// The budget counts families looked at, not families found, so an empty result does not mean the
// end; Done tells that.
std::vector<std::string> FontListing::Next(int budget, const FontMeasurer& measure) {
  std::vector<std::string> found;
  for (; budget > 0 && !Done(); --budget) {
    const std::string& family = families_[next_++];
    if (!Lists(family, measure)) continue;
    listed_.insert(family);
    found.push_back(family);
  }
  return found;
}

// Keeps listed_, so the second pass returns just the families the first one left out and Count
// goes on rising.
void FontListing::ListAll() {
  all_ = true;
  next_ = 0;
}

bool FontListing::Lists(const std::string& family, const FontMeasurer& measure) const {
  if (listed_.contains(family)) return false;
  // Measuring comes last because it is the costly test; the first two conditions spare it.
  return all_ || SameFontName(family, current_) || Monospaced(measure(family));
}

bool SameFontName(std::string_view a, std::string_view b) {
  // Folds A to Z alone; other bytes, such as those of accented letters in UTF-8, must match
  // exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

std::string FontCountText(int count) {
  return "  " + std::to_string(count) + (count == 1 ? " font" : " fonts");
}

int PointsToPixels(int points, double dpi) {
  return static_cast<int>(std::lround(points * dpi / 72.0));
}

int PixelsToPoints(int pixels, double dpi) {
  return static_cast<int>(std::lround(pixels * 72.0 / dpi));
}

FontSize SizingOf(const FontChoice& c) {
  // The product is zero when either number is, and 64 bits keep it from overflowing. Height -16
  // with size 0 gives the default 12 points; height -16 with size 12 gives 12 points because the
  // size is larger.
  if (c.FontName.empty() || int64_t{c.Height} * c.Size == 0) return kDefaultFontSize;
  return {c.Height < c.Size, std::max(c.Height, c.Size)};
}

// At 96 dpi 12 points become 16 pixels, and 16 pixels become 12 points again. The clamp also keeps
// a value that rounds to 0 at 1.
FontSize SwitchUnit(const FontSize& size, double dpi) {
  const int value = size.Points ? PointsToPixels(size.Value, dpi) : PixelsToPoints(size.Value, dpi);
  return {!size.Points, std::clamp(value, 1, SettingsRange::kMaxFontSize)};
}

// The negative sign marks the derived number. At 96 dpi 12 points are stored as size 12 and height
// -16, from which SizingOf reads 12 points again.
void Report(const FontSize& size, double dpi, FontChoice& choice) {
  if (size.Points) {
    choice.Size = size.Value;
    choice.Height = -PointsToPixels(size.Value, dpi);
  } else {
    choice.Height = size.Value;
    choice.Size = -PixelsToPoints(size.Value, dpi);
  }
}

CellSize AdjustedCell(CellSize hash, int extraWidth, int extraHeight) {
  return {std::max(hash.Width + extraWidth, 1), std::max(hash.Height + extraHeight, 1)};
}

CellSize CellLimits(const FontChoice& c) {
  return {std::min(c.MaxCellWidth, ScreenGeometry::kMaxCellWidth),
          std::min(c.MaxCellHeight, ScreenGeometry::kMaxCellHeight)};
}

CellFit FitOf(CellSize cell, CellSize limits) {
  // A cell exactly at a limit still fits, as does one of exactly kMinWidth.
  return {limits.Width < cell.Width, limits.Height < cell.Height, cell.Width < CellFit::kMinWidth};
}

std::optional<std::string> FontRefusal(bool fontSelected, const CellFit& fit) {
  if (!fontSelected) return "\r      No Font has been Selected      \r";
  if (fit.TooWide || fit.TooHigh) return "\r      Cell Size is too Large for Monitor      \r";
  if (fit.TooNarrow) return "\r      Minimum Cell Width is 8 pixels      \r";
  return std::nullopt;
}

std::string WidthLimitText(CellSize limits) {
  return "  (" + std::to_string(CellFit::kMinWidth) + " - " + std::to_string(limits.Width) + ")  ";
}

std::string HeightLimitText(CellSize limits) {
  return "  (max " + std::to_string(limits.Height) + ")  ";
}

std::string CellSizeText(CellSize cell) {
  return "  width = " + std::to_string(cell.Width) +
         "    x    height = " + std::to_string(cell.Height) + "  ";
}

std::string FontDescription(const std::string& family, const FontSize& size, double dpi) {
  const int other = size.Points ? PointsToPixels(size.Value, dpi) : PixelsToPoints(size.Value, dpi);
  const char* const units[] = {"px", "pt"};
  // The bool serves as index: false picks "px", true "pt". At 96 dpi this reads "Monospace  12pt
  // (16 px)".
  return "  " + family + "  " + std::to_string(size.Value) + units[size.Points] + "  (" +
         std::to_string(other) + " " + units[!size.Points] + ")";
}

int MagnifierOffset(int panelExtent, int imageExtent, int mouse) {
  constexpr int kMagnification = 5;
  // A point at m in the preview lies at 5m in the image, so a shift of -4m puts it back under the
  // mouse. With panel 200 and image 600, mouse 50 gives -200, while mouse 150 stops at -400, where
  // the image's end meets the panel's. An image smaller than the panel stays at 0.
  return std::min(0, std::max(panelExtent - imageExtent, -(kMagnification - 1) * mouse));
}

}  // namespace vekta

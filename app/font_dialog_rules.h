// What the font dialog decides: which fonts it lists, the size unit and its conversion, the
// cell a font and its adjustments make, whether that cell fits, and the texts it shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/geometry_choice.h"
#include "app/settings_range.h"

namespace vekta {

// The width in pixels of a text in one font.
using TextWidth = std::function<int(std::string_view text)>;
// The width function of a font family, for measuring it.
using FontMeasurer = std::function<TextWidth(const std::string& family)>;

// "WMWMWM" against "iiiiii" sorts out nearly every proportional font with two measurements; a
// font passing them must still give every printable ASCII character the width of "#".
bool Monospaced(const TextWidth& width);

// Builds the list of fonts a few families at a time, so that a desktop with hundreds of fonts
// does not freeze the dialog. The current font is listed whether monospaced or not.
class FontListing {
 public:
  FontListing(std::vector<std::string> families, std::string current);

  // Looks at up to `budget` more families and returns those it lists.
  std::vector<std::string> Next(int budget, const FontMeasurer& measure);
  bool Done() const { return next_ == families_.size(); }
  int Count() const { return static_cast<int>(listed_.size()); }
  // From the start again, this time listing every family not listed yet without measuring.
  void ListAll();

 private:
  bool Lists(const std::string& family, const FontMeasurer& measure) const;

  std::vector<std::string> families_;
  std::string current_;
  size_t next_ = 0;
  bool all_ = false;
  std::unordered_set<std::string> listed_;
};

bool SameFontName(std::string_view a, std::string_view b);
std::string FontCountText(int count);

// A font is set by points or by pixels; the other number is what the font then reports, and
// stands negative beside it.
constexpr FontSize kDefaultFontSize{true, 12};

// Points are 1/72 inch: how many pixels they make depends on the screen's dots per inch.
int PointsToPixels(int points, double dpi);
int PixelsToPoints(int pixels, double dpi);

// The size a choice's height and size stand for; 12 points when it has none.
FontSize SizingOf(const FontChoice& choice);
// The other unit, converted and kept within the dialog's range.
FontSize SwitchUnit(const FontSize& size, double dpi);
// Height and size as the font reports them, the unused one negated.
void Report(const FontSize& size, double dpi, FontChoice& choice);

struct CellSize {
  int Width = 0, Height = 0;
  bool operator==(const CellSize&) const = default;
};

// The cell "#" measures with the adjustments added, never below one pixel either way.
CellSize AdjustedCell(CellSize hash, int extraWidth, int extraHeight);

struct CellFit {
  static constexpr int kMinWidth = 8;
  bool TooWide = false, TooHigh = false, TooNarrow = false;
};

// The largest cell the choice allows: the monitor's room, and no more than the terminal's cells
// can be.
CellSize CellLimits(const FontChoice& choice);
CellFit FitOf(CellSize cell, CellSize limits);

// Why OK is refused, in the order checked; nothing when the choice is taken.
std::optional<std::string> FontRefusal(bool fontSelected, const CellFit& fit);

std::string WidthLimitText(CellSize limits);
std::string HeightLimitText(CellSize limits);
std::string CellSizeText(CellSize cell);
std::string FontDescription(const std::string& family, const FontSize& size, double dpi);

// Where the magnified preview sits along one axis, so that the part under the mouse shows.
int MagnifierOffset(int panelExtent, int imageExtent, int mouse);

}  // namespace vekta

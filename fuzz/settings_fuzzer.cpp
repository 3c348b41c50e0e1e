// The settings file comes from the disk, where anything may have been edited or damaged into
// it. Whatever it holds, the values that come out of the reader and the range rule are ones the
// window can be laid out with, and they write out as a file that reads back whole.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/settings_range.h"
#include "app/settings_text.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Within(int value, int low, int high) {
  return value >= low && value <= high;
}

void CheckInRange(const vekta::AppSettings& s) {
  using G = vekta::ScreenGeometry;
  using R = vekta::SettingsRange;
  Check(Within(s.Cols, G::kMinCols, G::kMaxCols) && Within(s.Rows, G::kMinRows, G::kMaxRows));
  for (const int pixels : {s.ExtraWidth, s.ExtraHeight, s.TextOffsetX, s.TextOffsetY}) {
    Check(Within(pixels, -R::kMaxAdjustment, R::kMaxAdjustment));
  }
  Check(!s.FontName.empty() && Within(vekta::ChosenFontSize(s).Value, 1, R::kMaxFontSize));
  for (const char c : s.Port.Path) Check(static_cast<unsigned char>(c) >= ' ' && c != 0x7F);
  Check(s.Port.Framing.size() <= 5);
  Check(Within(s.FontColour, 1, 8) && Within(s.DimMode, 0, 2) && Within(s.BellVolume, 0, 100));
  for (const vekta::PaletteColour colour : s.Palette) Check(colour <= 0xFFFFFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Half the inputs get the format's first line, which random bytes would hardly ever start with.
  std::string text = data[0] & 1 ? std::string(vekta::kSettingsTag) + "\n" : std::string();
  text.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  vekta::AppSettings settings;
  if (vekta::ParseSettings(text, settings) != vekta::SettingsRead::Complete) {
    settings.Palette = vekta::DefaultPalette;
  }
  vekta::BringIntoRange(settings);
  CheckInRange(settings);
  vekta::AppSettings reread;
  Check(vekta::ParseSettings(vekta::FormatSettings(settings), reread) ==
        vekta::SettingsRead::Complete);
  return 0;
}

/*
 * Changes the working colours entry by entry, keeping the selection in range and cutting each
 * colour set here to 24 bits.
 */
#include "screen/palette_editing.h"

#include <algorithm>

namespace vekta {
namespace {

constexpr int kEntries = static_cast<int>(std::tuple_size_v<PaletteTable>);

}  // namespace

void PaletteEditing::Select(int entry) {
  selected_ = std::clamp(entry, 0, kEntries - 1);
}

void PaletteEditing::SetSelectedColour(PaletteColour colour) {
  colours_[selected_] = colour & 0xFFFFFF;
}

void PaletteEditing::ResetOne(const ColourSource& source) {
  SetSelectedColour(source(selected_));
}

void PaletteEditing::ResetAll(const ColourSource& source) {
  // With entry 14 selected the order is 15, 0, 1 and so on up to 14.
  for (int step = 1; step <= kEntries; ++step) {
    const int entry = (selected_ + step) % kEntries;
    colours_[entry] = source(entry) & 0xFFFFFF;
  }
}

PaletteColour BuiltInColour(int entry) {
  return DefaultPalette[std::clamp(entry, 0, kEntries - 1)];
}

}  // namespace vekta

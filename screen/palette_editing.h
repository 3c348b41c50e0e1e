// The palette editor's working copy: what each entry holds until the user saves or cancels, and
// which entry the colour controls act on.
#pragma once

#include <functional>

#include "screen/palette.h"

namespace vekta {

class PaletteEditing {
 public:
  // Where a reset takes an entry's colour from: the built-in one, or a random one.
  using ColourSource = std::function<PaletteColour(int entry)>;

  explicit PaletteEditing(const PaletteTable& userPalette) : colours_(userPalette) {}

  const PaletteTable& Colours() const { return colours_; }
  int Selected() const { return selected_; }
  void Select(int entry);
  void SetSelectedColour(PaletteColour colour);

  void ResetOne(const ColourSource& source);
  // Every entry, the one after the selected first and the selected one last, so that a random
  // source draws in that order; the selection stays.
  void ResetAll(const ColourSource& source);

 private:
  PaletteTable colours_;
  int selected_ = 0;
};

PaletteColour BuiltInColour(int entry);

}  // namespace vekta

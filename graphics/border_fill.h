// The FILL command's border fill: the 4-connected region around a seed pixel, bounded by pixels
// of the ink colour, takes the ink colour. Its memory stays bounded whatever the layer and the
// shape, and its time grows with the region it fills.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/pixel_rect.h"

namespace vekta {

struct PixelGrid {
  uint32_t* Pixels;  // rows of Width pixels
  int Width, Height;
};

// Runs waiting to be scanned; beyond this many a fill finds its way on by a sweep instead.
constexpr size_t kFillPendingRuns = 1 << 14;

// ink is a stored pixel value (see GraphicsLayer). Returns the rectangle around what changed.
PixelRect BorderFill(PixelGrid grid, int x, int y, uint32_t ink,
                     size_t maxPendingRuns = kFillPendingRuns);

}  // namespace vekta

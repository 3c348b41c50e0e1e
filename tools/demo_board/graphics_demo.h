// GRAPHICS: a picture drawn with the terminal's DLE ... CR commands, fitted to the layer size
// the terminal reports for "?".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "graphics/raster.h"

namespace vekta {

// The command that asks for the layer size.
inline constexpr std::string_view kLayerSizeQuery = "\x10?\r";
// The fallback when the terminal does not answer: 80 × 24 cells of 8 × 16 pixels.
inline constexpr LayerSize kUsualLayer{640, 384};

// "W, H" as the terminal answers the query, the CR already taken off.
std::optional<LayerSize> ParseLayerSize(std::string_view reply);
// Lines, arcs, a fill, ink colours and a scroll, all inside the layer.
std::string GraphicsPicture(LayerSize layer);

}  // namespace vekta

// Helpers for looking at a graphics layer in tests: pixel sets, pictures and connectivity.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "graphics/graphics_layer.h"

namespace vekta::testing {

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

inline Pixels Drawn(const GraphicsLayer& layer) {
  Pixels drawn;
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) {
      if (layer.ColourAt(x, y) != 0) drawn.insert({x, y});
    }
  }
  return drawn;
}

// Rows of '#' (drawn) and '.' (see-through), one line each.
inline std::string Picture(const GraphicsLayer& layer) {
  std::string picture;
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) picture += layer.ColourAt(x, y) != 0 ? '#' : '.';
    picture += '\n';
  }
  return picture;
}

// How many pieces the pixels fall into, neighbours being 4- or 8-connected.
inline int Pieces(const Pixels& pixels, bool diagonal) {
  Pixels left = pixels;
  int pieces = 0;
  while (!left.empty()) {
    ++pieces;
    Pixels wave = {*left.begin()};
    left.erase(left.begin());
    while (!wave.empty()) {
      Pixels next;
      for (const auto& [x, y] : wave) {
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            if (!diagonal && dx != 0 && dy != 0) continue;
            const auto it = left.find({x + dx, y + dy});
            if (it == left.end()) continue;
            next.insert(*it);
            left.erase(it);
          }
        }
      }
      wave = std::move(next);
    }
  }
  return pieces;
}

inline void PaintAll(GraphicsLayer& layer, uint32_t rgb) {
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) layer.SetColour(x, y, rgb);
  }
}

}  // namespace vekta::testing

// Deterministic received-data streams that stand for what boards send.
#pragma once

#include <cstddef>
#include <string>

namespace vekta::bench {

std::string PlainTextStream(size_t bytes);      // text lines ending in CR LF: heavy scrolling
std::string EditorStream(size_t bytes);         // full-screen editor redraws
std::string ColourStream(size_t bytes);         // an SGR before almost every character
std::string ScrollRegionStream(size_t bytes);   // work inside a scroll region

}  // namespace vekta::bench

// Deterministic received-data streams that stand for what boards send, shaped for a screen of
// `cols` x `rows` cells.
#pragma once

#include <cstddef>
#include <string>

namespace vekta::bench {

struct StreamShape {
  size_t Bytes;
  int Cols = 80;
  int Rows = 24;
};

std::string PlainTextStream(StreamShape shape);     // text lines ending in CR LF: heavy scrolling
std::string EditorStream(StreamShape shape);        // full-screen editor redraws
std::string ColourStream(StreamShape shape);        // an SGR before almost every character
std::string ScrollRegionStream(StreamShape shape);  // work inside a scroll region
// A new rendition before every character, drawn at random from every foreground and background
// code (normal and bright) and every mix of bold, dim, underline and inverse.
std::string EveryPairStream(StreamShape shape);

}  // namespace vekta::bench

// The attributes characters are drawn with. A pen is a plain value, so keeping the attributes
// (ESC 7) and bringing them back (ESC 8) is a copy.
#pragma once

namespace vekta {

struct Pen {
  int Fg = 7;  // palette indices 0..7
  int Bg = 0;
  int FontStyle = 0;  // FontStyleBits
  bool Dim = false;
  bool Reverse = false;

  bool operator==(const Pen&) const = default;
};

}  // namespace vekta

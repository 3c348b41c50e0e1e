// The board's command line as it is typed: what is echoed, what a backspace takes back, and the
// escape sequences (function keys, mouse reports) that arrive whole and are never echoed.
#pragma once

#include <optional>
#include <string>

#include "tools/demo_board/escape_collector.h"

namespace vekta {

class LineEditor {
 public:
  struct Step {
    std::string Echo;
    std::optional<std::string> Line;      // a line the CR ended, without the CR
    std::optional<std::string> Sequence;  // a complete escape sequence, ESC included
  };

  Step Feed(char byte);

 private:
  std::string line_;
  EscapeCollector escape_;
};

}  // namespace vekta

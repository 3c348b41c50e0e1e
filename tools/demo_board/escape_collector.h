// Collects the escape sequences a terminal sends for its keys and mouse reports: ESC [ ... final,
// ESC O x, or ESC and one byte.
#pragma once

#include <optional>
#include <string>

namespace vekta {

class EscapeCollector {
 public:
  // False for a byte outside any sequence, which the caller takes itself. Once a sequence is
  // complete it lands in `complete`.
  bool Take(char byte, std::optional<std::string>& complete);

 private:
  std::string escape_;  // not empty while a sequence is coming in
};

}  // namespace vekta

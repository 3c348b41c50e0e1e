#include "tools/demo_board/line_editor.h"

#include <utility>

namespace vekta {

LineEditor::Step LineEditor::Feed(char byte) {
  Step step;
  if (escape_.Take(byte, step.Sequence)) return step;
  switch (byte) {
    case '\r':
      return {"\r\n", std::exchange(line_, {}), std::nullopt};
    case '\b':
    case '\x7f':
      if (line_.empty()) return {};
      line_.pop_back();
      return {"\b \b", std::nullopt, std::nullopt};
    default:
      if (byte < ' ' || byte > '~') return {};
      line_ += byte;
      return {std::string(1, byte), std::nullopt, std::nullopt};
  }
}

}  // namespace vekta

#include "tools/demo_board/escape_collector.h"

#include <utility>

namespace vekta {
namespace {

bool SequenceComplete(const std::string& escape) {
  if (escape.size() < 2) return false;
  if (escape[1] == 'O') return escape.size() == 3;
  if (escape[1] != '[') return true;
  const char last = escape.back();
  return escape.size() > 2 && last >= '@' && last <= '~';
}

}  // namespace

bool EscapeCollector::Take(char byte, std::optional<std::string>& complete) {
  if (escape_.empty() && byte != '\x1b') return false;
  escape_ += byte;
  if (SequenceComplete(escape_)) complete = std::exchange(escape_, {});
  return true;
}

}  // namespace vekta

// The control-string input takes whatever the user types. The conversion must end, never grow
// the text, and send something exactly when every "/" is doubled or followed by a digit.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "input/control_string.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool EverySlashIsValid(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '/') continue;
    if (i + 1 < text.size() && text[i + 1] == '/') {
      ++i;
    } else if (i + 1 == text.size() || !IsDigit(text[i + 1])) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto bytes = vekta::ParseControlString(text);
  Check(bytes.has_value() == EverySlashIsValid(text));
  if (bytes) Check(bytes->size() <= text.size());
  return 0;
}

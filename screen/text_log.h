// Where character output writes the received plain text while logging is on.
#pragma once

#include <cstdint>

namespace vekta {

class TextLog {
 public:
  virtual ~TextLog() = default;
  virtual bool Write(uint8_t byte) = 0;
  virtual bool Flush() = 0;
  // Flushes and closes, ignoring errors.
  virtual void Close() = 0;
};

}  // namespace vekta

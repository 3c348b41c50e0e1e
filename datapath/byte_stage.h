// One stage of the receive pipeline: takes a byte, returns the bytes to pass on.
#pragma once

#include <cstdint>
#include <string_view>

namespace vekta {

class ByteStage {
 public:
  virtual ~ByteStage() = default;
  // The result stays valid until the next call on the same stage.
  virtual std::string_view Feed(uint8_t byte) = 0;
};

}  // namespace vekta

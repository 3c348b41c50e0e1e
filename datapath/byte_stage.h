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

  // Whether Feed would hand this byte on unchanged and keep its state: the stage is between
  // sequences and the byte does not open one. The receive pipeline then skips the call, which is
  // most of what plain text would cost it. A stage that never says so is always called.
  bool PassesUnchanged(uint8_t byte) const { return between_ && byte != opener_; }

 protected:
  ByteStage() = default;
  explicit ByteStage(uint8_t opener) : opener_(opener), between_(true) {}
  void SetBetweenSequences(bool between) { between_ = between; }

 private:
  uint8_t opener_ = 0;
  bool between_ = false;
};

}  // namespace vekta

// One stage of the receive pipeline: takes a byte, returns the bytes to pass on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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

  // Takes in the longest run at the front of `bytes` that Feed would take one at a time with
  // nothing handed on (the middle of a sequence, and the end of one that cannot fail); returns
  // its length. The receive pipeline then skips those calls, which is most of what a
  // colour-heavy stream would cost it. A stage between sequences takes in nothing.
  size_t Absorb(std::span<const uint8_t> bytes) { return between_ ? 0 : AbsorbInSequence(bytes); }

  // Whether the stage is inside a sequence; a stage that never says otherwise always is.
  bool InSequence() const { return !between_; }

 protected:
  ByteStage() = default;
  explicit ByteStage(uint8_t opener) : opener_(opener), between_(true) {}
  void SetBetweenSequences(bool between) { between_ = between; }
  virtual size_t AbsorbInSequence(std::span<const uint8_t> /*bytes*/) { return 0; }

 private:
  uint8_t opener_ = 0;
  bool between_ = false;
};

}  // namespace vekta

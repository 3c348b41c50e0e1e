// A pipeline stage that hands every byte on unchanged, for tests that build their own pipeline.
#pragma once

#include "datapath/byte_stage.h"

namespace vekta {

class PassThroughStage final : public ByteStage {
 public:
  std::string_view Feed(uint8_t byte) override {
    byte_ = static_cast<char>(byte);
    return {&byte_, 1};
  }

 private:
  char byte_ = 0;
};

}  // namespace vekta

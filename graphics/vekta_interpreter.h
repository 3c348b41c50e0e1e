// The receive-path stage behind the escape interpreter: collects DLE ... CR command strings,
// carries them out on the graphics layer and answers "?" with the layer's size. Every other
// byte, and every string that fails, is handed on to be shown as text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "datapath/byte_stage.h"
#include "datapath/ring_io.h"
#include "datapath/traces.h"
#include "graphics/graphics_layer.h"
#include "graphics/vekta_command.h"

namespace vekta {

class VektaInterpreter final : public ByteStage {
 public:
  VektaInterpreter(GraphicsLayer& graphics, RingIo& rings, DiagnosticTrace& trace);

  std::string_view Feed(uint8_t byte) override;

  bool InCommand() const { return inCommand_; }
  bool SwallowLF() const { return swallowLf_; }
  std::string_view CommandBuffer() const { return {buffer_.data(), length_}; }

 private:
  std::string_view Fail(uint8_t byte);
  void Accept();
  // Between strings once neither a string nor the LF after one is pending.
  void Settle();
  void ReplySize();
  void SendReply();
  friend const std::array<VektaCommandEntry, 10>& VektaCommands();

  GraphicsLayer& graphics_;
  RingIo& rings_;
  DiagnosticTrace& trace_;

  bool inCommand_ = false;
  bool swallowLf_ = false;
  // One byte beyond the longest string: the byte that overflows it is shown with it.
  std::array<char, kMaxCommandString + 1> buffer_{};
  size_t length_ = 0;
  char passed_ = 0;
  std::string reply_;  // held until the command has ended
};

}  // namespace vekta

// Command line of vektalink-demo-board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/demo_board/board_faults.h"

namespace vekta {

struct DemoOptions {
  std::string Link;  // a symlink made to the device, so that its name is known in advance
  BoardFaults Faults;
  int HangUpAfterSeconds = 0;  // 0: the board stays until it is stopped
  bool Help = false;
};

// Parses the arguments after the program name; on failure returns nothing and sets error to
// one line naming the offending argument.
std::optional<DemoOptions> ParseDemoOptions(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kDemoUsage;

}  // namespace vekta

// The commands of the board's prompt that answer with text alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/demo_board/basic_program.h"

namespace vekta {

// A typed line in any letter case: the text the board prints for it (CR LF line ends), or
// nothing when the line is no such command.
std::optional<std::string> TextCommand(std::string_view line, BasicProgram& program);

}  // namespace vekta

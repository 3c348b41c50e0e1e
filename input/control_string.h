// The text typed into the control-string input: plain characters with decimal byte codes mixed
// in, so that any control sequence can be sent as one piece from the keyboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vekta {

// "/" followed by one to three decimal digits is the byte with the low 8 bits of that number;
// "//" is one "/"; further digits are plain text. Nothing when a "/" has no digit after it.
std::optional<std::string> ParseControlString(std::string_view input);

}  // namespace vekta

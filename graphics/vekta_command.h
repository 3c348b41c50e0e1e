// Parsing of one Vekta command string (DLE, a command word, numeric parameters, CR) into the
// command letter and its parameters. Works in fixed buffers: nothing is allocated.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vekta {

constexpr size_t kMaxCommandString = 250;  // bytes from the DLE to the CR, both included

struct VektaCommand {
  char Letter = 0;  // one of ? A C D F I L M P S
  std::array<int32_t, 6> Params{};
};

// The command, or nothing when the string does not form one. A string longer than
// kMaxCommandString never does.
std::optional<VektaCommand> ParseVektaCommand(std::string_view commandString);

// A decimal number (sign, digits, point and fraction, exponent) truncated toward zero; nothing
// when the text is not such a number or the result does not fit in 32 signed bits.
std::optional<int32_t> ConvertVektaNumber(std::string_view text);

// How many parameters the command letter takes, or -1 for no command.
int VektaParameterCount(char letter);

}  // namespace vekta

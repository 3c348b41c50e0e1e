// Parsing of one Vekta command string (DLE, a command word, numeric parameters, CR) into the
// command letter and its parameters. Works in fixed buffers: nothing is allocated.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vekta {

constexpr size_t kMaxCommandString = 250;  // bytes from the DLE to the CR, both included

class VektaInterpreter;
using VektaParams = std::array<int32_t, 6>;

// One command the board may send: its letter, its word (none for "?"), how many parameters it
// takes and what carries it out, side by side so that they cannot disagree.
struct VektaCommandEntry {
  char Letter;
  std::string_view Word;
  int ParamCount;
  void (*Run)(VektaInterpreter& interpreter, const VektaParams& params);
};

// Every command, defined with the interpreter whose parts they use.
const std::array<VektaCommandEntry, 10>& VektaCommands();

struct VektaCommand {
  const VektaCommandEntry* Entry = nullptr;
  VektaParams Params{};
};

// The command, or nothing when the string does not form one. A string longer than
// kMaxCommandString never does.
std::optional<VektaCommand> ParseVektaCommand(std::string_view commandString);

// A decimal number (sign, digits, point and fraction, exponent) truncated toward zero; nothing
// when the text is not such a number or the result does not fit in 32 signed bits.
std::optional<int32_t> ConvertVektaNumber(std::string_view text);

// How many parameters the command letter takes, or -1 for no command (letters are as the table
// has them: "?" and upper case).
int VektaParameterCount(char letter);

}  // namespace vekta

// RUN of the few statements the demo board knows: PRINT of strings and numeric expressions,
// FOR/NEXT, GOTO, END, CLS and REM, one statement a line.
#pragma once

#include <string>

#include "tools/demo_board/basic_program.h"

namespace vekta {

// A program that loops for ever still returns: it is stopped after this many statements.
inline constexpr int kRunStepLimit = 20000;

// What the program prints, CR LF line ends; an error ends it with a message naming the line.
std::string RunProgram(const BasicProgram& program);

}  // namespace vekta

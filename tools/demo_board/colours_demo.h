// COLOURS: every foreground on every background, then each attribute the terminal draws.
#pragma once

#include <string>

namespace vekta {

std::string ColoursDemo();

}  // namespace vekta

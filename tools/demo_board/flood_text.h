// FLOOD's text: numbered lines of letters, as many bytes as asked for.
#pragma once

#include <string>

namespace vekta {

std::string FloodText(size_t bytes);

}  // namespace vekta

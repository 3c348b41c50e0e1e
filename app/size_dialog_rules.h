// What the screen size dialog decides on OK.
#pragma once

#include <string>

#include "app/geometry_choice.h"

namespace vekta {

enum class SizeVerdict { TooLarge, Unchanged, Changed };

// Too large when the text area would not fit the monitor; unchanged columns and rows are told
// apart so that confirming them neither applies nor resets anything.
SizeVerdict JudgeSize(const SizeChoice& choice, int cols, int rows);

extern const std::string kTooLargeForMonitor;

}  // namespace vekta

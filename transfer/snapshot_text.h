// The screen's text as the snapshot view shows it: one line per row, trailing blanks removed,
// no empty lines after the last row that holds text.
#pragma once

#include <string>

#include "screen/text_screen.h"

namespace vekta {

std::string SnapshotText(const TextScreen& screen);

}  // namespace vekta

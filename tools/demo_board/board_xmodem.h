// The board's side of checksum XMODEM with 128-byte blocks: receiving a program after the
// terminal's load starts, sending one when the terminal's save asks for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/demo_board/board_faults.h"
#include "tools/demo_board/board_line.h"

namespace vekta {

// The data of the blocks received, NUL fill included; nothing when the transfer failed.
std::optional<std::string> ReceiveByXmodem(BoardLine& line, const BoardFaults& faults);
// Sends the text, NUL-filled to whole blocks; false when the receiver did not take it.
bool SendByXmodem(BoardLine& line, std::string_view text, const BoardFaults& faults);

}  // namespace vekta

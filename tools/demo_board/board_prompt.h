// What a board at its prompt says around a transfer, before its XMODEM starts.
#pragma once

#include <string_view>

#include "tools/demo_board/board_line.h"

namespace vekta {

// F11 and F12 as the terminal sends them.
inline constexpr std::string_view kLoadKey = "\x1b[23~";
inline constexpr std::string_view kSaveKey = "\x1b[24~";
inline constexpr std::string_view kLoadEcho = "XMODEM RECEIVE\r\n";
inline constexpr std::string_view kSaveEcho = "XMODEM SEND\r\n";
// What the terminal types to start the board's receiver.
inline constexpr std::string_view kLoadCommand = "XMODEM RECEIVE\r";

// After F11: echoes the receive command, acknowledges the terminal's CAN and waits for it to
// type the receive command. False when the terminal did not go on within a few seconds.
inline bool AnswerLoadPrompt(BoardLine& line, int waitMs = 5000) {
  line.Write(kLoadEcho);
  if (!line.ReadUntil("\x18", waitMs)) return false;
  line.Write("\x06");
  return line.ReadUntil(kLoadCommand, waitMs);
}

}  // namespace vekta

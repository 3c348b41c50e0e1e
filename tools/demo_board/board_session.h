// The demo board at its prompt on the master side of a pseudo-terminal: it reads what the
// terminal types, echoes it, and answers commands, function keys and transfers like a board.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "tools/demo_board/basic_program.h"
#include "tools/demo_board/board_faults.h"
#include "tools/demo_board/board_line.h"
#include "tools/demo_board/line_editor.h"
#include "tools/demo_board/screen_editor.h"

namespace vekta {

class BoardSession {
 public:
  BoardSession(int master, const std::atomic<bool>& stop, BoardFaults faults);

  // Greets and then answers until stop is raised.
  void Run();

 private:
  void Take(char byte);
  void Command(const std::string& line);
  void Sequence(const std::string& sequence);
  void Receive();
  void Send();
  void Draw();
  void Edit(char byte);
  void Greet();
  void Prompt();

  const std::atomic<bool>& stop_;
  BoardLine line_;
  const BoardFaults faults_;
  LineEditor editor_;
  BasicProgram program_;
  std::optional<ScreenEditor> screen_;  // while EDIT runs
};

}  // namespace vekta

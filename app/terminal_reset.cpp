// The full terminal reset, from the menu, alt-R and the end of a geometry change.
#include <chrono>
#include <string>
#include <thread>

#include "app/terminal.h"

namespace vekta {

void Terminal::Reset() {
  if (Log.Active()) Log.Stop();
  PauseWorker();
  Rings.RxFlush();
  Rings.TxFlush();
  Link.WorkerPaused = false;
  Paste.Cancel();

  Screen.SetPen(Screen.DefaultPen());
  Graphics.SetInk(255, 0, 0, 1);
  Vt.ResetMouseModes();
  Screen.CursorVisible = true;
  Screen.InsertMode = false;
  Screen.ResetScrollRegion();
  Screen.ClearArea(1, 1, Screen.Cols(), Screen.Rows());
  Graphics.ClearGraphicsLayer();
  Screen.GotoCursor(1, 1);

  Trace.ResetReport("COLS=" + std::to_string(Screen.Cols()) +
                    ", ROWS=" + std::to_string(Screen.Rows()));
  Trace.ResetReport("Xpos=" + std::to_string(Screen.CursorCol()) +
                    ", Ypos=" + std::to_string(Screen.CursorRow()));
}

// The worker is the other party of both rings: once it has counted three passes down while
// paused, it is in none of its ring operations. It is woken rather than waited out, and a stalled
// one must not freeze the window, hence the bound; the rings are emptied either way.
void Terminal::PauseWorker() {
  using std::chrono::steady_clock;
  constexpr auto kBound = std::chrono::milliseconds(300);
  Link.WorkerPaused = true;
  if (!Worker.Started()) return;
  Link.CycleCountdown = 3;
  const auto giveUp = steady_clock::now() + kBound;
  while (Link.CycleCountdown.load() != 0 && steady_clock::now() <= giveUp) {
    Worker.Wake();
    pump_();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace vekta

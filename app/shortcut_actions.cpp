/*
 * Maps key commands to actions on the terminal's parts. Clearing goes through ClearReset, modem
 * lines and break go to the port, and pause and scrolling only set flags for other code to act on.
 */
#include "app/shortcut_actions.h"

#include "app/clear_reset.h"

namespace vekta {

bool CarryOutOnTerminal(Terminal& t, KeyUpCommand command) {
  switch (command) {
    case KeyUpCommand::FlushReceived:
      ClearReset(t, ClearResetEntry::RingBuffer);
      return true;
    case KeyUpCommand::ClearGraphics:
      ClearReset(t, ClearResetEntry::GraphicsLayer);
      return true;
    case KeyUpCommand::ClearText:
      ClearReset(t, ClearResetEntry::TextLayer);
      return true;
    case KeyUpCommand::ToggleLogging:
      t.Log.Toggle();
      return true;
    case KeyUpCommand::ToggleCursor:
      t.Screen.CursorVisible = !t.Screen.CursorVisible;
      return true;
    case KeyUpCommand::ScrollToTop:
      // A paused screen must not move under the reader.
      if (!t.Window.ScreenPaused) t.Window.ScrollToTopRequest = true;
      // The command counts as carried out even when the pause suppressed it.
      return true;
    case KeyUpCommand::TogglePause:
      t.Window.ScreenPaused = !t.Window.ScreenPaused;
      return true;
    case KeyUpCommand::SendBreak:
      t.Port.SendBreak();
      return true;
    case KeyUpCommand::AssertDtr:
    case KeyUpCommand::ClearDtr:
      // Both commands share this call; the comparison gives true for assert and false for clear.
      t.Port.ChangeModemLines(kLineDtr, command == KeyUpCommand::AssertDtr);
      return true;
    case KeyUpCommand::AssertRts:
    case KeyUpCommand::ClearRts:
      t.Port.ChangeModemLines(kLineRts, command == KeyUpCommand::AssertRts);
      return true;
    default:
      // False tells the caller that nothing was done and the command is still to be handled.
      return false;
  }
}

}  // namespace vekta

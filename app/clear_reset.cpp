/*
 * Maps a clear/reset entry to a single call on the terminal's graphics, screen or receive ring, or
 * to its full reset.
 */
#include "app/clear_reset.h"

namespace vekta {

void ClearReset(Terminal& terminal, ClearResetEntry entry) {
  switch (entry) {
    case ClearResetEntry::GraphicsLayer:
      terminal.Graphics.ClearGraphicsLayer();
      break;
    case ClearResetEntry::TextLayer:
      // Cells count from 1, so the last column and row equal the current size.
      terminal.Screen.ClearArea(1, 1, terminal.Screen.Cols(), terminal.Screen.Rows());
      break;
    case ClearResetEntry::RingBuffer:
      terminal.Rings.RxFlush();
      break;
    case ClearResetEntry::ResetTerminal:
      terminal.Reset();
      break;
  }
}

}  // namespace vekta

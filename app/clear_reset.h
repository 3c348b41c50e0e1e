// The "clear/reset" commands of the command menu, also reached by shortcut keys: clearing the
// graphics layer, the text layer, or what the receive ring still holds, and the full reset.
#pragma once

#include "app/terminal.h"

namespace vekta {

enum class ClearResetEntry { GraphicsLayer, TextLayer, RingBuffer, ResetTerminal };

// Only the full reset moves the cursor; what is cleared is not repainted from anything.
void ClearReset(Terminal& terminal, ClearResetEntry entry);

}  // namespace vekta

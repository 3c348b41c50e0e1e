// The shortcut keys that act on the terminal alone, with no dialog, clipboard or widget.
#pragma once

#include "app/terminal.h"
#include "input/key_up.h"

namespace vekta {

// Carries the command out when it is one of these and answers whether it was. The modem-line
// and break requests reach the port only while online; a refusal is ignored.
bool CarryOutOnTerminal(Terminal& terminal, KeyUpCommand command);

}  // namespace vekta

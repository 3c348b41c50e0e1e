// What the command menu shows, enables and checks, decided afresh each time before it opens.
// The window applies the rules to the entries it has.
#pragma once

#include <vector>

#include "datapath/shared_state.h"

namespace vekta {

// The command menu's entries and submenus.
enum class MenuCommand {
  Connect,
  Disconnect,
  StartLog,
  StopLog,
  PasteMenu,
  PasteClipboard,
  PasteFile,
  CancelPaste,
  ClearResetMenu,
  ClearGraphics,
  ClearText,
  ClearRxRing,
  DiagnosticsMenu,
  DiagnosticsOff,
  DiagnosticsRxData,
  DiagnosticsCodes,
  Exit,
};

struct MenuEntryRule {
  enum Aspect { kVisible, kEnabled, kChecked };

  MenuCommand Entry;
  Aspect What;
  bool Value;

  bool operator==(const MenuEntryRule&) const = default;
};

std::vector<MenuEntryRule> CommandMenuRules(const SharedState& shared);

}  // namespace vekta

// What the command menu shows, enables and checks, decided afresh each time before it opens.
// The window applies the rules to the entries it has.
#pragma once

#include <vector>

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

// What the rules depend on, read from the terminal when the menu opens.
struct MenuFacts {
  bool Online = false;
  bool Logging = false;
  bool Pasting = false;
  int Diagnostics = 0;  // DiagnosticsModes
};

std::vector<MenuEntryRule> CommandMenuRules(const MenuFacts& facts);

}  // namespace vekta

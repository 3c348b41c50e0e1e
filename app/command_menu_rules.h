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
  SelectCopyText,
  PasteMenu,
  PasteClipboard,
  PasteFile,
  CancelPaste,
  ScreenFont,
  ScreenSize,
  FontColourMenu,
  FontColourRed,  // .. FontColourWhite in the order of the choices 1..7
  FontColourGreen,
  FontColourYellow,
  FontColourBlue,
  FontColourMagenta,
  FontColourCyan,
  FontColourWhite,
  FontColourSwap,
  DimMenu,
  DimEnabled,  // .. DimBright2 in the order of the dim modes
  DimBright1,
  DimBright2,
  PaletteEditor,
  ClearResetMenu,
  ClearGraphics,
  ClearText,
  ClearRxRing,
  ResetTerminal,
  DiagnosticsMenu,
  DiagnosticsOff,
  DiagnosticsRxData,
  DiagnosticsCodes,
  About,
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
  int FontColourChoice = 7;
  int DimMode = 0;
};

// The font colour entry of a choice 1..8, and the dimmable-text entry of a mode 0..2.
MenuCommand FontColourEntry(int choice);
MenuCommand DimEntry(int mode);

std::vector<MenuEntryRule> CommandMenuRules(const MenuFacts& facts);

}  // namespace vekta

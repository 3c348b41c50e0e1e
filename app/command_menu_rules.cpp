#include "app/command_menu_rules.h"

namespace vekta {

std::vector<MenuEntryRule> CommandMenuRules(const SharedState& shared) {
  using R = MenuEntryRule;
  using enum MenuCommand;
  const bool online = shared.LinkState.load(std::memory_order_acquire) == kOnline;
  const bool logging = shared.LoggingActive;
  const bool pasting = shared.Paste.Running();
  const int diagnostics = shared.DiagnosticsMode.load();
  return {
      {Connect, R::kVisible, !online},
      {Disconnect, R::kVisible, online},
      {StartLog, R::kVisible, !logging},
      {StopLog, R::kVisible, logging},
      {PasteMenu, R::kVisible, !pasting},
      {CancelPaste, R::kVisible, pasting},
      {PasteClipboard, R::kEnabled, online},
      {PasteFile, R::kEnabled, online},
      {DiagnosticsOff, R::kChecked, diagnostics == kDiagnosticsOff},
      {DiagnosticsRxData, R::kChecked, diagnostics == kDiagnosticsRxData},
      {DiagnosticsCodes, R::kChecked, diagnostics == kDiagnosticsCodes},
  };
}

}  // namespace vekta

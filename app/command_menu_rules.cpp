#include "app/command_menu_rules.h"

#include "datapath/traces.h"

namespace vekta {

std::vector<MenuEntryRule> CommandMenuRules(const MenuFacts& facts) {
  using R = MenuEntryRule;
  using enum MenuCommand;
  const auto [online, logging, pasting, diagnostics] = facts;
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

#include "app/command_menu_rules.h"

#include "datapath/traces.h"

namespace vekta {

std::vector<MenuEntryRule> PopupMenu1Rules(const MenuFacts& facts) {
  using R = MenuEntryRule;
  const bool online = facts.Online;
  const bool logging = facts.Logging;
  const bool pasting = facts.Pasting;
  const int diagnostics = facts.Diagnostics;
  return {
      {"MenuItem1A", R::kVisible, !online},
      {"MenuItem1B", R::kVisible, online},
      {"MenuItem2A", R::kVisible, !logging},
      {"MenuItem2B", R::kVisible, logging},
      {"MenuItem4A", R::kVisible, !pasting},
      {"MenuItem4B", R::kVisible, pasting},
      {"MenuItem4A1", R::kEnabled, online},
      {"MenuItem4A2", R::kEnabled, online},
      {"MenuItem10A", R::kChecked, diagnostics == kDiagnosticsOff},
      {"MenuItem10B", R::kChecked, diagnostics == kDiagnosticsRxData},
      {"MenuItem10C", R::kChecked, diagnostics == kDiagnosticsCodes},
  };
}

}  // namespace vekta

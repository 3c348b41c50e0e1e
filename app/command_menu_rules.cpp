#include "app/command_menu_rules.h"

namespace vekta {

std::vector<MenuEntryRule> PopupMenu1Rules(const SharedState& shared) {
  using R = MenuEntryRule;
  const bool online = shared.LinkState.load(std::memory_order_acquire) == kOnline;
  const bool logging = shared.LoggingActive;
  const bool pasting = shared.Paste.Running();
  const int diagnostics = shared.DiagnosticsMode.load();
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

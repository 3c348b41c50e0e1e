/*
 * Works out the command menu's state as a flat list of rules, from the facts passed in and nothing
 * else. Entries that exclude each other, such as Connect and Disconnect, get opposite values from
 * the same fact.
 */
#include "app/command_menu_rules.h"

#include "datapath/traces.h"
#include "screen/colour_choice.h"

namespace vekta {

std::vector<MenuEntryRule> CommandMenuRules(const MenuFacts& facts) {
  using R = MenuEntryRule;
  using enum MenuCommand;
  // The names bind by position, so they must keep the field order of MenuFacts.
  const auto [online, logging, pasting, diagnostics, fontColour, dimMode] = facts;
  std::vector<MenuEntryRule> rules = {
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
  // Unchecked entries get a rule too, which clears an earlier check mark.
  for (int choice = 1; choice <= kFontColourCount; ++choice) {
    rules.push_back({FontColourEntry(choice), R::kChecked, choice == fontColour});
  }
  for (int mode = kDimEnabled; mode <= kDimBright2; ++mode) {
    rules.push_back({DimEntry(mode), R::kChecked, mode == dimMode});
  }
  return rules;
}

MenuCommand FontColourEntry(int choice) {
  // Choices count from 1: choice 1 is FontColourRed itself and choice 8 lands on FontColourSwap,
  // seven further on.
  return static_cast<MenuCommand>(static_cast<int>(MenuCommand::FontColourRed) + choice - 1);
}

MenuCommand DimEntry(int mode) {
  // Modes count from 0, so nothing is subtracted here.
  return static_cast<MenuCommand>(static_cast<int>(MenuCommand::DimEnabled) + mode);
}

}  // namespace vekta

/*
 * Checks which menu entries are shown, enabled and checked for given facts about the link, the
 * log, pastes and the display choices. The rules arrive as a list, which RulesFor turns into a map
 * so that tests can look up one aspect of one entry. Facts that a test does not set keep their
 * defaults.
 */
#include "app/command_menu_rules.h"

#include <gtest/gtest.h>

#include "datapath/traces.h"
#include "serial/serial_link.h"

#include <map>
#include <utility>

namespace vekta {
namespace {

using enum MenuCommand;
using Key = std::pair<MenuCommand, MenuEntryRule::Aspect>;
constexpr MenuEntryRule::Aspect kVisible = MenuEntryRule::kVisible;
constexpr MenuEntryRule::Aspect kEnabled = MenuEntryRule::kEnabled;
constexpr MenuEntryRule::Aspect kChecked = MenuEntryRule::kChecked;

// Entry and aspect to the value the rules give it.
std::map<Key, bool> RulesFor(const MenuFacts& facts) {
  // Were an entry and aspect to appear twice in the list, the later rule would win here.
  std::map<Key, bool> out;
  for (const MenuEntryRule& rule : CommandMenuRules(facts))
    out[{rule.Entry, rule.What}] = rule.Value;
  return out;
}

TEST(CommandMenuRulesTest, EntriesFollowTheLinkLoggingAndPaste) {
  struct Case {
    const char* name;
    int link;
    bool logging;
    bool pasting;
    std::map<Key, bool> expected;
  };
  const Case cases[] = {
      {"offline: paste entries shown but disabled",
       kOffline,
       false,
       false,
       {{{Connect, kVisible}, true},
        {{Disconnect, kVisible}, false},
        {{StartLog, kVisible}, true},
        {{StopLog, kVisible}, false},
        {{PasteMenu, kVisible}, true},
        {{CancelPaste, kVisible}, false},
        {{PasteClipboard, kEnabled}, false},
        {{PasteFile, kEnabled}, false}}},
      {"online and logging",
       kOnline,
       true,
       false,
       {{{Connect, kVisible}, false},
        {{Disconnect, kVisible}, true},
        {{StartLog, kVisible}, false},
        {{StopLog, kVisible}, true},
        {{PasteClipboard, kEnabled}, true},
        {{PasteFile, kEnabled}, true}}},
      {"a paste running: only its cancel",
       kOnline,
       false,
       true,
       {{{PasteMenu, kVisible}, false}, {{CancelPaste, kVisible}, true}}},
  };
  for (const Case& c : cases) {
    MenuFacts facts;
    facts.Online = c.link == kOnline;
    facts.Logging = c.logging;
    facts.Pasting = c.pasting;
    const std::map<Key, bool> rules = RulesFor(facts);
    // Only the listed pairs are checked, so a case can leave out entries it is not about, and
    // additional rules go unnoticed.
    for (const auto& [entry, value] : c.expected) {
      // A missing rule has to end the test here, since at() on the next line would throw.
      ASSERT_TRUE(rules.contains(entry)) << ::testing::PrintToString(entry);
      EXPECT_EQ(rules.at(entry), value) << c.name << ": " << ::testing::PrintToString(entry);
    }
  }
}

TEST(CommandMenuRulesTest, TheCurrentDiagnosticsModeIsChecked) {
  // The order must follow the numeric modes, because the position in this array is compared with
  // the mode itself: mode 1 expects only DiagnosticsRxData to be checked.
  const Key entries[] = {
      {DiagnosticsOff, kChecked}, {DiagnosticsRxData, kChecked}, {DiagnosticsCodes, kChecked}};
  for (int mode = kDiagnosticsOff; mode <= kDiagnosticsCodes; ++mode) {
    MenuFacts facts;
    facts.Diagnostics = mode;
    const std::map<Key, bool> rules = RulesFor(facts);
    for (int entry = 0; entry < 3; ++entry) {
      EXPECT_EQ(rules.at(entries[entry]), entry == mode)
          << ::testing::PrintToString(entries[entry]) << " in mode " << mode;
    }
  }
}

// The font colour and dimmable-text groups are independent: each checks the entry of its own
// state only.
TEST(CommandMenuRulesTest, TheColourChoicesAreCheckedEachInItsOwnGroup) {
  // Choice 8 is the swap entry, one after white at 7, and dim mode 2 is DimBright2. Diagnostics is
  // left at its default, which has to check DiagnosticsOff.
  MenuFacts facts;
  facts.FontColourChoice = 8;
  facts.DimMode = 2;
  const std::map<Key, bool> rules = RulesFor(facts);
  const std::pair<Key, bool> expected[] = {
      {{FontColourRed, kChecked}, false}, {{FontColourWhite, kChecked}, false},
      {{FontColourSwap, kChecked}, true}, {{DimEnabled, kChecked}, false},
      {{DimBright1, kChecked}, false},    {{DimBright2, kChecked}, true},
      {{DiagnosticsOff, kChecked}, true},
  };
  for (const auto& [entry, value] : expected) {
    EXPECT_EQ(rules.at(entry), value) << ::testing::PrintToString(entry);
  }
  EXPECT_EQ(FontColourEntry(7), FontColourWhite);
  EXPECT_EQ(DimEntry(1), DimBright1);
}

}  // namespace
}  // namespace vekta

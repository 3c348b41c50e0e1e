#include "app/command_menu_rules.h"

#include <gtest/gtest.h>

#include "datapath/traces.h"
#include "serial/serial_link.h"

#include <map>
#include <string>

namespace vekta {
namespace {

// Entry name and aspect ("MenuItem1A visible") to the value the rules give it.
std::map<std::string, bool> RulesFor(const MenuFacts& facts) {
  const char* const aspects[] = {"visible", "enabled", "checked"};
  std::map<std::string, bool> out;
  for (const MenuEntryRule& rule : PopupMenu1Rules(facts)) {
    out[std::string(rule.Entry) + " " + aspects[rule.What]] = rule.Value;
  }
  return out;
}

TEST(CommandMenuRulesTest, EntriesFollowTheLinkLoggingAndPaste) {
  struct Case {
    const char* name;
    int link;
    bool logging;
    bool pasting;
    std::map<std::string, bool> expected;
  };
  const Case cases[] = {
      {"offline: paste entries shown but disabled",
       kOffline,
       false,
       false,
       {{"MenuItem1A visible", true},
        {"MenuItem1B visible", false},
        {"MenuItem2A visible", true},
        {"MenuItem2B visible", false},
        {"MenuItem4A visible", true},
        {"MenuItem4B visible", false},
        {"MenuItem4A1 enabled", false},
        {"MenuItem4A2 enabled", false}}},
      {"online and logging",
       kOnline,
       true,
       false,
       {{"MenuItem1A visible", false},
        {"MenuItem1B visible", true},
        {"MenuItem2A visible", false},
        {"MenuItem2B visible", true},
        {"MenuItem4A1 enabled", true},
        {"MenuItem4A2 enabled", true}}},
      {"a paste running: only its cancel",
       kOnline,
       false,
       true,
       {{"MenuItem4A visible", false}, {"MenuItem4B visible", true}}},
  };
  for (const Case& c : cases) {
    const MenuFacts facts{c.link == kOnline, c.logging, c.pasting, kDiagnosticsOff};
    const std::map<std::string, bool> rules = RulesFor(facts);
    for (const auto& [entry, value] : c.expected) {
      ASSERT_TRUE(rules.contains(entry)) << entry;
      EXPECT_EQ(rules.at(entry), value) << c.name << ": " << entry;
    }
  }
}

TEST(CommandMenuRulesTest, TheCurrentDiagnosticsModeIsChecked) {
  const char* const entries[] = {"MenuItem10A checked", "MenuItem10B checked",
                                 "MenuItem10C checked"};
  for (int mode = kDiagnosticsOff; mode <= kDiagnosticsCodes; ++mode) {
    MenuFacts facts;
    facts.Diagnostics = mode;
    const std::map<std::string, bool> rules = RulesFor(facts);
    for (int entry = 0; entry < 3; ++entry) {
      EXPECT_EQ(rules.at(entries[entry]), entry == mode) << entries[entry] << " in mode " << mode;
    }
  }
}

}  // namespace
}  // namespace vekta

// What the command menu shows, enables and checks, decided afresh each time before it opens
// (PopupMenu1Popup). Entries are named by their controls; the window applies the rules to the
// entries it has.
#pragma once

#include <string_view>
#include <vector>

namespace vekta {

struct MenuEntryRule {
  enum Aspect { kVisible, kEnabled, kChecked };

  std::string_view Entry;  // the control's name, e.g. "MenuItem1A"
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

std::vector<MenuEntryRule> PopupMenu1Rules(const MenuFacts& facts);

}  // namespace vekta

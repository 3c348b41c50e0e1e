// Building blocks of the command menu: entries and submenus known by their command, radio
// groups whose choice excludes the others of the same group only, and the rules applied to
// whichever entries the menu has.
#pragma once

#include <QAction>
#include <QMenu>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/command_menu_rules.h"

namespace vekta {

struct MenuEntry {
  MenuCommand Command;
  const char* Caption;
};

QAction* AddEntry(QMenu* menu, MenuEntry entry, std::function<void()> handler);
QMenu* AddSubmenu(QMenu* menu, MenuEntry entry);
// One group: checking an entry unchecks the others; the handler gets its position in the group.
void AddRadioGroup(QMenu* menu, std::initializer_list<MenuEntry> entries,
                   std::function<void(int)> handler, int checkedAtStart = 0);

// The entry for that command anywhere in the menu, or nullptr where the menu has none.
QAction* FindEntry(QMenu* menu, MenuCommand command);
void ApplyMenuRules(QMenu* menu, const std::vector<MenuEntryRule>& rules);

}  // namespace vekta

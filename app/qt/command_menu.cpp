/*
 * Tags menu actions with the number of their command, so that an entry can be found later by
 * command rather than by a kept pointer. The builders for entries, submenus and radio groups all
 * store that tag. Applying rules looks each rule's command up through it and then changes the
 * action found.
 */
#include "app/qt/command_menu.h"

#include <QActionGroup>

namespace vekta {
namespace {

void Tag(QAction* action, MenuCommand command) {
  action->setData(static_cast<int>(command));
}

}  // namespace

QAction* AddEntry(QMenu* menu, MenuEntry entry, std::function<void()> handler) {
  QAction* action = menu->addAction(QString::fromUtf8(entry.Caption));
  Tag(action, entry.Command);
  // The menu is the connection's context object, so the handler goes when the menu is destroyed.
  QObject::connect(action, &QAction::triggered, menu,
                   [handler = std::move(handler)] { handler(); });
  return action;
}

QMenu* AddSubmenu(QMenu* menu, MenuEntry entry) {
  QMenu* submenu = menu->addMenu(QString::fromUtf8(entry.Caption));
  Tag(submenu->menuAction(), entry.Command);
  return submenu;
}

void AddRadioGroup(QMenu* menu, std::initializer_list<MenuEntry> entries,
                   std::function<void(int)> handler, int checkedAtStart) {
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  int position = 0;
  for (const MenuEntry& entry : entries) {
    // The position is captured by value, so the third entry's handler still receives 2 after the
    // loop has moved on.
    QAction* action = AddEntry(menu, entry, [handler, position] { handler(position); });
    action->setCheckable(true);
    // This emits toggled but not triggered, so the starting choice does not call the handler.
    action->setChecked(position == checkedAtStart);
    group->addAction(action);
    ++position;
  }
}

QAction* FindEntry(QMenu* menu, MenuCommand command) {
  // Submenus and their entries are the menu's descendants; separators carry no command.
  for (QAction* action : menu->findChildren<QAction*>()) {
    const QVariant tag = action->data();
    // An untagged action's data would also convert to 0, so validity is tested before the number.
    if (tag.isValid() && tag.toInt() == static_cast<int>(command)) return action;
  }
  return nullptr;
}

void ApplyMenuRules(QMenu* menu, const std::vector<MenuEntryRule>& rules) {
  for (const MenuEntryRule& rule : rules) {
    QAction* action = FindEntry(menu, rule.Entry);
    if (action == nullptr) continue;
    switch (rule.What) {
      case MenuEntryRule::kVisible:
        action->setVisible(rule.Value);
        break;
      case MenuEntryRule::kEnabled:
        action->setEnabled(rule.Value);
        break;
      case MenuEntryRule::kChecked:
        action->setChecked(rule.Value);
        break;
    }
  }
}

}  // namespace vekta

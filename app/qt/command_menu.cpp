#include "app/qt/command_menu.h"

#include <QActionGroup>

namespace vekta {

QAction* AddEntry(QMenu* menu, MenuEntry entry, std::function<void()> handler) {
  QAction* action = menu->addAction(QString::fromUtf8(entry.Caption));
  action->setObjectName(QString::fromUtf8(entry.Name));
  QObject::connect(action, &QAction::triggered, menu,
                   [handler = std::move(handler)] { handler(); });
  return action;
}

QMenu* AddSubmenu(QMenu* menu, MenuEntry entry) {
  QMenu* submenu = menu->addMenu(QString::fromUtf8(entry.Caption));
  submenu->setObjectName(QString::fromUtf8(entry.Name));
  submenu->menuAction()->setObjectName(QString::fromUtf8(entry.Name));
  return submenu;
}

void AddRadioGroup(QMenu* menu, std::initializer_list<MenuEntry> entries,
                   std::function<void(int)> handler) {
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  int position = 0;
  for (const MenuEntry& entry : entries) {
    QAction* action = AddEntry(menu, entry, [handler, position] { handler(position); });
    action->setCheckable(true);
    action->setChecked(position == 0);
    group->addAction(action);
    ++position;
  }
}

QAction* FindEntry(QMenu* menu, std::string_view name) {
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  // Submenus and their entries are the menu's descendants.
  for (QAction* action : menu->findChildren<QAction*>()) {
    if (action->objectName() == wanted) return action;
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

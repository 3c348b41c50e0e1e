// The command menu PopupMenu1: the window's context menu, also opened at the pointer by Alt-M.
// Entries appear here as the features behind them exist; the separators between the groups
// collapse where a group has no entry yet.
#include <QContextMenuEvent>
#include <QCursor>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"

namespace vekta {

void MainWindow::BuildPopupMenu1() {
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  popupMenu1_->setSeparatorsCollapsible(true);
  AddEntry(popupMenu1_, {"MenuItem1A", "CONNECT"}, [this] { MenuItem1AClick(true); });
  AddEntry(popupMenu1_, {"MenuItem1B", "DISCONNECT"}, [this] { MenuItem1BClick(); });
  popupMenu1_->addSeparator();
  popupMenu1_->addSeparator();
  QMenu* clear = AddSubmenu(popupMenu1_, {"MenuItem9", "clear/reset"});
  AddEntry(clear, {"MenuItem9A", "graphics layer"},
           [this] { MenuItem9MultiClick(ClearResetEntry::GraphicsLayer); });
  AddEntry(clear, {"MenuItem9B", "text layer"},
           [this] { MenuItem9MultiClick(ClearResetEntry::TextLayer); });
  AddEntry(clear, {"MenuItem9C", "ring buffer"},
           [this] { MenuItem9MultiClick(ClearResetEntry::RingBuffer); });
  QMenu* diagnostics = AddSubmenu(popupMenu1_, {"MenuItem10", "diagnostics"});
  AddRadioGroup(diagnostics,
                {{"MenuItem10A", "off"},
                 {"MenuItem10B", "Rx Data -> console"},
                 {"MenuItem10C", "VT and Vekta codes"}},
                [this](int mode) { MenuItem10MultiClick(mode); });
  popupMenu1_->addSeparator();
  AddEntry(popupMenu1_, {"MenuItem12", "exit"}, [this] { MenuItem12Click(); });
  connect(popupMenu1_, &QMenu::aboutToShow, this, &MainWindow::PopupMenu1Popup);
}

void MainWindow::PopupMenu1Popup() {
  const Terminal& t = *terminal_;
  const MenuFacts facts{t.Link.Online(), t.Screen.Logging(), t.Transfers.Paste.Running(),
                        t.Trace.Mode()};
  ApplyMenuRules(popupMenu1_, PopupMenu1Rules(facts));
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  popupMenu1_->popup(event->globalPos());
}

void MainWindow::OpenCommandMenuAtPointer() {
  popupMenu1_->popup(QCursor::pos());
}

void MainWindow::MenuItem9MultiClick(ClearResetEntry entry) {
  ClearReset(*terminal_, entry);
  panel_->RepaintChanged();
}

void MainWindow::MenuItem10MultiClick(int mode) {
  terminal_->Trace.SetMode(mode);
}

void MainWindow::MenuItem12Click() {
  enterKeys_->WaitEnterReleased();
  close();
}

}  // namespace vekta

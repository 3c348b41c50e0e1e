// The command menu: the window's context menu, also opened at the pointer by Alt-M.
// Entries appear here as the features behind them exist; the separators between the groups
// collapse where a group has no entry yet.
#include <QContextMenuEvent>
#include <QCursor>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"
#include "screen/colour_choice.h"

namespace vekta {

// The entries added here pair a MenuCommand and a caption with a lambda that calls the window. The
// terminal's state is applied later, by OnCommandMenuAboutToShow, before the menu opens. The menu
// is a child of the window, which deletes it.
void MainWindow::BuildCommandMenu() {
  commandMenu_ = new QMenu(this);
  commandMenu_->setObjectName(QStringLiteral("commandMenu"));
  commandMenu_->setSeparatorsCollapsible(true);
  // CONNECT passes true for withSender; the quick toggle in CarryOutShortcut passes false.
  AddEntry(commandMenu_, {MenuCommand::Connect, "CONNECT"}, [this] { OnConnectCommand(true); });
  AddEntry(commandMenu_, {MenuCommand::Disconnect, "DISCONNECT"},
           [this] { OnDisconnectCommand(); });
  AddEntry(commandMenu_, {MenuCommand::StartLog, "LOG to file"}, [this] { OnStartLogCommand(); });
  AddEntry(commandMenu_, {MenuCommand::StopLog, "STOP logging"}, [this] { OnStopLogCommand(); });
  AddEntry(commandMenu_, {MenuCommand::SelectCopyText, "select/copy text"},
           [this] { OnSnapshotCommand(); });
  // Entries of a submenu are added to the menu returned here, not to commandMenu_.
  QMenu* paste = AddSubmenu(commandMenu_, {MenuCommand::PasteMenu, "paste"});
  AddEntry(paste, {MenuCommand::PasteClipboard, "from clipboard"},
           [this] { OnPasteCommand(PasteSource::Clipboard); });
  AddEntry(paste, {MenuCommand::PasteFile, "from text file"},
           [this] { OnPasteCommand(PasteSource::TextFile); });
  AddEntry(commandMenu_, {MenuCommand::CancelPaste, "CANCEL paste"},
           [this] { OnCancelPasteCommand(); });
  commandMenu_->addSeparator();
  AddEntry(commandMenu_, {MenuCommand::ScreenFont, "screen font"},
           [this] { OnScreenFontCommand(); });
  AddEntry(commandMenu_, {MenuCommand::ScreenSize, "screen size"},
           [this] { OnScreenSizeCommand(); });
  AddColourEntries();
  commandMenu_->addSeparator();
  QMenu* clear = AddSubmenu(commandMenu_, {MenuCommand::ClearResetMenu, "clear/reset"});
  AddEntry(clear, {MenuCommand::ClearGraphics, "graphics layer"},
           [this] { OnClearResetCommand(ClearResetEntry::GraphicsLayer); });
  AddEntry(clear, {MenuCommand::ClearText, "text layer"},
           [this] { OnClearResetCommand(ClearResetEntry::TextLayer); });
  AddEntry(clear, {MenuCommand::ClearRxRing, "ring buffer"},
           [this] { OnClearResetCommand(ClearResetEntry::RingBuffer); });
  AddEntry(clear, {MenuCommand::ResetTerminal, "RESET terminal"},
           [this] { OnClearResetCommand(ClearResetEntry::ResetTerminal); });
  QMenu* diagnostics = AddSubmenu(commandMenu_, {MenuCommand::DiagnosticsMenu, "diagnostics"});
  // The group's single handler gets an int that goes unchanged to Trace.SetMode, so the numbers
  // the group hands out must be the modes Trace knows.
  AddRadioGroup(diagnostics,
                {{MenuCommand::DiagnosticsOff, "off"},
                 {MenuCommand::DiagnosticsRxData, "Rx Data -> console"},
                 {MenuCommand::DiagnosticsCodes, "VT and Vekta codes"}},
                [this](int mode) { OnDiagnosticsCommand(mode); });
  AddEntry(commandMenu_, {MenuCommand::About, "about"}, [this] { OnAboutCommand(); });
  commandMenu_->addSeparator();
  AddEntry(commandMenu_, {MenuCommand::Exit, "exit"}, [this] { Exit(); });
  // Qt emits aboutToShow just before the menu appears, so the rules run for the right button and
  // for Alt-M alike.
  connect(commandMenu_, &QMenu::aboutToShow, this, &MainWindow::OnCommandMenuAboutToShow);
}

void MainWindow::OnCommandMenuAboutToShow() {
  const Terminal& t = *terminal_;
  // The values are matched to MenuFacts by position, so their order here must follow its
  // declaration.
  const MenuFacts facts{t.Link.Online(), t.Screen.Logging(),         t.Transfers.Paste.Running(),
                        t.Trace.Mode(),  FontColourChoice(t.Screen), t.Screen.DimMode};
  ApplyMenuRules(commandMenu_, CommandMenuRules(facts));
}

// The snapshot view keeps the right button for its own selection.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (SnapshotShown()) return;
  commandMenu_->popup(event->globalPos());
}

// popup() returns at once, so the chosen entry's handler runs later, from the event loop.
void MainWindow::OpenCommandMenuAtPointer() {
  commandMenu_->popup(QCursor::pos());
}

// Repainting straight after the change shows it without waiting for the next paced repaint. The
// reset key comes here too, through CarryOut.
void MainWindow::OnClearResetCommand(ClearResetEntry entry) {
  ClearReset(*terminal_, entry);
  panel_->RepaintChanged();
}

void MainWindow::OnDiagnosticsCommand(int mode) {
  terminal_->Trace.SetMode(mode);
}

// The result of the wait is not used: the window is asked to close either way. StartLink creates
// enterKeys_, so it must have run before this.
void MainWindow::Exit() {
  enterKeys_->WaitEnterReleased();
  close();
}

}  // namespace vekta

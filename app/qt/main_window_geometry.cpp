// The geometry change: the room the monitor leaves for the text area, the records the font and
// screen size dialogs are handed, and the new font or size they confirm, applied to the cells,
// both pictures, the frame and the window, followed by a full reset.
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <array>

#include "app/font_dialog_rules.h"
#include "app/qt/font_preview.h"
#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"
#include "app/settings_range.h"

namespace vekta {

TextRoom MainWindow::MeasureRoom() const {
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect area = shown ? shown->availableGeometry() : QRect();
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  const TextScreen& s = terminal_->Screen;
  const WindowOnMonitor window{
      area.width(), area.height(), inner.left() - outer.left(), inner.top() - outer.top(),
      width(),      height(),      s.Cols() * s.CellWidth(),    s.Rows() * s.CellHeight()};
  return MeasureTextRoom(window, s.Cols(), s.Rows());
}

// The font as the terminal draws it: the family an alias such as "Monospace" resolved to, and
// both of its numbers, so that the dialog finds it in its list and knows its unit.
FontChoice MainWindow::CurrentFontChoice() const {
  FontChoice choice = FontChoiceOf(settings_, MeasureRoom());
  choice.FontName = QFontInfo(rasterizer_.Font()).family().toStdString();
  Report(ChosenFontSize(settings_), ScreenDpi(), choice);
  return choice;
}

SizeChoice MainWindow::CurrentSizeChoice() const {
  return SizeChoiceOf(terminal_->Screen.Geometry(), MeasureRoom());
}

void MainWindow::OnScreenFontCommand() {
  enterKeys_->WaitEnterReleased();
  TextLayer& picture = terminal_->TextPixels;
  FontDialog dialog(
      CurrentFontChoice(), terminal_->Glyphs, [&picture] { picture.ForgetGlyphs(); }, this);
  if (Confirmed([&] { return RunFontDialog(dialog); })) ChangeGeometry(dialog.Choice());
}

void MainWindow::OnScreenSizeCommand() {
  enterKeys_->WaitEnterReleased();
  ScreenSizeDialog dialog(CurrentSizeChoice(), this);
  if (Confirmed([&] { return RunScreenSizeDialog(dialog); })) ChangeGeometry(dialog.Choice());
}

bool MainWindow::Confirmed(const std::function<int()>& runDialog) {
  const ModalDialogScope modal(terminal_->Window);
  return runDialog() == QDialog::Accepted;
}

bool MainWindow::ChangeGeometry(const FontChoice& choice) {
  if (RefuseGeometryChange()) return false;
  settings_.Cols = terminal_->Screen.Cols();
  settings_.Rows = terminal_->Screen.Rows();
  TakeChoice(choice, settings_);
  ApplyGeometryChange();
  return true;
}

bool MainWindow::ChangeGeometry(const SizeChoice& choice) {
  if (RefuseGeometryChange()) return false;
  TakeChoice(choice, settings_);
  ApplyGeometryChange();
  return true;
}

// The reset that ends a change would cut a paste short and take the bytes an XMODEM transfer
// waits for out of the ring: the user finishes or cancels it first.
bool MainWindow::RefuseGeometryChange() {
  constexpr int kNoticeMs = 2000;
  const TransferState& t = terminal_->Transfers;
  if (!t.Paste.Running() && !t.OwnsLink()) return false;
  ShowNotice("Not while a paste or transfer runs", kNoticeMs);
  return true;
}

// The timers stay stopped while the pictures have a half-applied size; the worker runs on and
// what it receives meanwhile waits in the ring until the reset empties it.
void MainWindow::ApplyGeometryChange() {
  const std::array<QTimer*, 3> timers{&receiveTimer_, &transferTimer_, &linkErrorTimer_};
  std::array<bool, 3> running{};
  for (size_t i = 0; i < timers.size(); ++i) {
    running[i] = timers[i]->isActive();
    timers[i]->stop();
  }
  if (SnapshotShown()) CloseSnapshot();
  BringIntoRange(settings_);
  terminal_->Glyphs.SetSlashedZero(settings_.SlashedZero);
  ApplyFont();
  PlaceTerminalArea();
  for (size_t i = 0; i < timers.size(); ++i) {
    if (running[i]) timers[i]->start();
  }
  OnClearResetCommand(ClearResetEntry::ResetTerminal);
  panel_->update();
}

}  // namespace vekta

// The window's keyboard, mouse and wheel handling: Qt events in, calls on the core out.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"
#include "input/mouse_report.h"
#include "input/qt/qt_input_events.h"

namespace vekta {

void MainWindow::InstallInputHandlers() {
  setFocusPolicy(Qt::StrongFocus);
  // Seen at the application, events reach the handlers before any widget: the keys before any
  // child control and before Qt's own Tab focus handling, the clicks before the cursor block
  // passes them on to the panel.
  qApp->installEventFilter(this);
  terminal_->Keys.CapsLockOn = [this] { return keyLocks_.CapsLockOn(); };
}

bool MainWindow::LettersUpperCase() {
  return keyLocks_.LettersUpperCase();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->isInputEvent()) StirReceiveTick();
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return OwnsReceiver(watched) && KeyEvent(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
      return MouseEvent(watched, *static_cast<QMouseEvent*>(event));
    case QEvent::Wheel:
      return OwnsReceiver(watched) && WheelEvent(*static_cast<QWheelEvent*>(event));
    default:
      return false;
  }
}

bool MainWindow::OwnsReceiver(QObject* receiver) const {
  return receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == this;
}

bool MainWindow::KeyEvent(QKeyEvent& event) {
  // While the snapshot view is up it takes the keys; otherwise no widget sees them.
  const bool taken = !terminal_->Transfers.SnapshotVisible;
  if (event.type() == QEvent::ShortcutOverride) {
    event.accept();  // a key for the terminal, never a shortcut
    return true;
  }
  if (event.type() == QEvent::KeyRelease) {
    // Auto-repeat reports releases too; only the real one ends the key.
    if (event.isAutoRepeat()) return taken;
    const KeyStroke stroke = KeyStrokeOf(event);
    CarryOut(terminal_->Keys.KeyUp(stroke.Key, stroke.Shift));
    if (!taken) return false;
    if (OpensCommandMenu(stroke.Key, stroke.Shift)) OpenCommandMenuAtPointer();
    return true;
  }
  const KeyStroke stroke = KeyStrokeOf(event);
  keyLocks_.Observe(stroke);
  KeyCode key = stroke.Key;
  terminal_->Keys.KeyDown(key, stroke.Shift);
  const bool consumed = stroke.Key != kVkNone && key == kVkNone;
  if (!consumed && stroke.Character) terminal_->Keys.CharTyped(*stroke.Character, stroke.Shift);
  return taken;
}

bool MainWindow::MouseEvent(QObject* receiver, QMouseEvent& event) {
  QWidget* cursorBlock = panel_->CursorBlock();
  if (receiver != panel_ && receiver != cursorBlock) return false;
  const MouseSource source =
      receiver == cursorBlock ? MouseSource::CursorBlock : MouseSource::Panel;
  const MouseButton button = MouseButtonOf(event.button());
  const ShiftState shift = ShiftStateOf(event.modifiers());
  const QPoint at = event.position().toPoint();
  // A double click is a second press to the board.
  if (event.type() == QEvent::MouseButtonRelease) {
    terminal_->Mouse.ButtonReleased(source, button, shift, at.x(), at.y());
  } else {
    terminal_->Mouse.ButtonPressed(source, button, shift, at.x(), at.y());
  }
  // Other buttons go on to the window, whose right click belongs to the command menu.
  return button == MouseButton::Left;
}

bool MainWindow::WheelEvent(QWheelEvent& event) {
  const QPoint delta = event.angleDelta();
  const bool handled = terminal_->Mouse.WheelTurned(ShiftStateOf(event.modifiers()),
                                                    WheelTurn(delta.y(), delta.x()));
  if (handled) event.accept();
  return handled;
}

}  // namespace vekta

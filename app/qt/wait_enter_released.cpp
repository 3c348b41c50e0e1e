#include "app/qt/wait_enter_released.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include "input/qt/x11_keyboard.h"

namespace vekta {
namespace {

// Short enough that the key state is asked often, where events alone cannot tell.
constexpr int kPumpMs = 10;

bool IsEnter(const QEvent* event) {
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Processes events for a few milliseconds without spinning; returns early when the
// application quits.
void PumpAWhile() {
  QEventLoop loop;
  QTimer::singleShot(kPumpMs, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

EnterKeyWatch::EnterKeyWatch(QObject* parent) : QObject(parent), release_(SteadyClockMs) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool EnterKeyWatch::WaitEnterReleased() {
  return release_.Wait(PumpAWhile, X11EnterKeyDown);
}

bool EnterKeyWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (IsEnter(event)) release_.Pressed();
      break;
    case QEvent::KeyRelease:
      if (IsEnter(event) && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) release_.Released();
      break;
    // Its release may go to another program, or be swallowed by a modal box. A focus move
    // inside the window (a menu closing on the Enter that chose its entry) keeps the release
    // coming, so it does not count.
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowBlocked:
      release_.ReleaseMayBeLost();
      break;
    case QEvent::Quit:
      release_.ProgramEnding();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vekta

#include "app/qt/wait_enter_released.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vekta {
namespace {

bool IsEnter(const QEvent* event) {
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

EnterKeyWatch::EnterKeyWatch(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

void EnterKeyWatch::WaitEnterReleased() {
  QCoreApplication::processEvents();
  while (enterDown_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool EnterKeyWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (IsEnter(event)) enterDown_ = true;
      break;
    case QEvent::KeyRelease:
      if (IsEnter(event) && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) enterDown_ = false;
      break;
    case QEvent::ApplicationDeactivate:
      enterDown_ = false;  // its release goes to another program
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vekta

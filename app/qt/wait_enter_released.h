// Tracks whether the Enter key is down, so that a command chosen with Enter can wait until the
// key is up before it acts: otherwise its release would reach the terminal or a dialog.
#pragma once

#include <QObject>

namespace vekta {

class EnterKeyWatch final : public QObject {
  Q_OBJECT

 public:
  // Watches every key event of the application from now on.
  explicit EnterKeyWatch(QObject* parent = nullptr);

  bool EnterDown() const { return enterDown_; }

  // WaitEnterReleased: processes events until the Enter key is up, at least once.
  void WaitEnterReleased();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool enterDown_ = false;
};

}  // namespace vekta

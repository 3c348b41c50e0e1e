// Tracks whether the Enter key is down, so that a command chosen with Enter can wait until the
// key is up before it acts: otherwise its release would reach the terminal or a dialog.
#pragma once

#include <QObject>

#include "input/enter_release.h"

namespace vekta {

class EnterKeyWatch final : public QObject {
  Q_OBJECT

 public:
  // Watches every key event of the application from now on.
  explicit EnterKeyWatch(QObject* parent = nullptr);

  bool EnterDown() const { return release_.Down(); }

  // WaitEnterReleased: processes events until the Enter key is up, at least once and for at
  // most a second; false when the program is ending, so the command does nothing more.
  bool WaitEnterReleased();
  // The window is closing: a wait under way returns at once.
  void ProgramEnding() { release_.ProgramEnding(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EnterRelease release_;
};

}  // namespace vekta

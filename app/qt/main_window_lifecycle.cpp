// The window's first activation and the end of the program.
//
// Text the terminal put on the clipboard needs nothing at closing time: on X11, Qt hands the
// clipboard it owns to the desktop's clipboard manager when the application object goes, after
// the event loop has ended.
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>

#include "app/qt/main_window.h"
#include "app/qt/start_hint.h"
#include "app/qt/terminal_panel.h"
#include "app/shutdown.h"
#include "serial/serial_worker.h"

namespace vekta {
namespace {

// Processes events for about a millisecond without spinning.
void PumpBriefly() {
  QEventLoop loop;
  QTimer::singleShot(1, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

void MainWindow::OnFirstActivation() {
  HideNotice();
  TextScreen& screen = terminal_->Screen;
  DrawStartHint(terminal_->TextPixels, rasterizer_.Font(),
                screen.Palette[screen.CurrentPen().Fg & 15],
                screen.Palette[screen.CurrentPen().Bg & 15]);
  screen.GotoCursor(1, 4);
  panel_->RepaintChanged();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A second close while the first one fades the window out waits for it.
  if (destroyed_) {
    event->ignore();
    return;
  }
  ShutDown();
  event->accept();
}

void MainWindow::ShutDown() {
  if (destroyed_) return;
  destroyed_ = true;
  // A command waiting for the Enter key must not go on into a window that is gone.
  if (enterKeys_) enterKeys_->ProgramEnding();
  arrivalsWanted_ = false;
  // Nothing ticks while the program ends: the worker stops, so the status line would only
  // report it stalled.
  receiveTimer_.stop();
  transferTimer_.stop();
  linkErrorTimer_.stop();
  ShutdownSteps steps;
  steps.WriteSettings = [this] { WriteSettings(); };
  steps.CloseLog = [this] { terminal_->Log.Stop(); };
  steps.ClosePort = [this] { terminal_->Port.ClosePort(); };
  steps.SetWindowAlpha = [this](int alpha) { SetWindowAlpha(alpha); };
  steps.UnloadSoundLibrary = [this] {
    terminal_->Bell.Stop();
    terminal_->Sound.Unload();
  };
  steps.Sleep = SleepMs;
  const int alpha = isVisible() ? qRound(windowOpacity() * 255) : 0;
  Shutdown({terminal_->Screen, terminal_->Link, terminal_->Trace, terminal_->Bells}, terminal_->Now,
           PumpBriefly)
      .Run(steps, alpha);
}

}  // namespace vekta

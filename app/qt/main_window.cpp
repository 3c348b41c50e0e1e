#include "app/qt/main_window.h"

#include <termios.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "app/build_stamp.h"
#include "app/qt/status_strip.h"
#include "app/qt/terminal_panel.h"
#include "sound/volume_notice.h"

namespace vekta {
namespace {

// TxPut's wait for room keeps the timers and the receive path running but leaves keys and
// clicks queued: a key handled inside the wait would queue its bytes before those of the key
// still waiting. The queued input is handled in order once the wait is over. Transfers read
// ctrl-C from the cancel flag at their next step, so they need no input during the wait.
void WaitForTxRoom() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      terminal_(std::make_unique<Terminal>(SteadyClockMs, WaitForTxRoom, rasterizer_)),
      window_(std::make_unique<TerminalWindow>(*terminal_, *this, ReleaseString())),
      transfers_(std::make_unique<TransferTick>(*terminal_, *this)) {
  Build();
}

// A window destroyed without being closed (in tests) still ends the program's threads.
MainWindow::~MainWindow() {
  ShutDown();
}

void MainWindow::Build() {
  SetCaptionAndTitle("Vektalink", "Vektalink");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  ReadSettings();
  LayOutWidgets();
  CentreOnWorkArea();
  InstallInputHandlers();
  BuildCommandMenu();

  receiveTimer_.setInterval(WindowTick::kIntervalMs);
  // A settled beat is aimed just past the next change on show; a coarse timer might fire before.
  receiveTimer_.setTimerType(Qt::PreciseTimer);
  connect(&receiveTimer_, &QTimer::timeout, this, &MainWindow::OnReceiveTick);
  transferTimer_.setInterval(kTransferIntervalMs);
  connect(&transferTimer_, &QTimer::timeout, this, &MainWindow::OnTransferTick);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) {
      OnApplicationActivated();
    } else {
      OnApplicationDeactivated();
    }
  });
  // The event loop is about to wait: the application is idle.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          [this] { terminal_->Window.LastIdleTime = terminal_->Now(); });
  setWindowOpacity(0.0);  // faded in by the window tick
  StartLink();
}

void MainWindow::CentreOnWorkArea() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  move((area.width() - width()) / 2, (area.height() - height()) / 2);
}

void MainWindow::OnApplicationActivated() {
  if (firstActivation_) {
    firstActivation_ = false;
    OnFirstActivation();
    receiveTimer_.start();
    transferTimer_.start();
    linkErrorTimer_.start();
  }
  terminal_->Window.Active = true;
}

void MainWindow::OnApplicationDeactivated() {
  terminal_->Window.Active = false;
}

// The application's state changes only when none of its windows had the focus before: should a
// box shown at start, or an earlier window, hand the focus straight to this one, its own
// activation is the only sign.
void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) OnApplicationActivated();
  QWidget::changeEvent(event);
}

void MainWindow::OnReceiveTick() {
  window_->Tick.Run();
  // The board's prompt asked for a transfer: it starts now rather than at the timer's next tick.
  if (terminal_->Transfers.XmodemPending) QTimer::singleShot(0, this, &MainWindow::OnTransferTick);
  panel_->RepaintChangedWhenDue();
  const int interval = window_->Tick.NextIntervalMs();
  if (interval != receiveTimer_.interval()) receiveTimer_.setInterval(interval);
  const bool settled = window_->Tick.Settled();
  if (settled) {
    CarryQuietTimers(interval);
  } else {
    ReleaseQuietTimers();
  }
  tickSettled_ = settled;
}

// Nothing is pasted or transferred while the tick is settled, so the transfer timer only looks
// for a start, and the error timer for a failure: the settled beat does both, no later than
// their own interval, and an idle window wakes up for one timer instead of three. Posted, so
// that an error's message box does not run inside this tick.
void MainWindow::CarryQuietTimers(int untilNextBeat) {
  static_assert(kTransferIntervalMs == kLinkErrorIntervalMs);
  const int64_t now = terminal_->Now();
  if (!carried_) {
    transferTimer_.stop();
    linkErrorTimer_.stop();
    carried_ = true;
    lastCarried_ = now;
  }
  if (now + untilNextBeat - lastCarried_ <= kTransferIntervalMs) return;
  lastCarried_ = now;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (destroyed_) return;
        OnTransferTick();
        OnLinkErrorTick();
      },
      Qt::QueuedConnection);
}

// Not while the timers are held stopped (a geometry change, the program ending).
void MainWindow::ReleaseQuietTimers() {
  if (!carried_ || !receiveTimer_.isActive()) return;
  carried_ = false;
  transferTimer_.start();
  linkErrorTimer_.start();
}

void MainWindow::StirReceiveTick() {
  window_->Tick.Stir();
  ReleaseQuietTimers();
  tickSettled_ = false;
  if (receiveTimer_.interval() == WindowTick::kIntervalMs) return;
  if (receiveTimer_.isActive()) {
    receiveTimer_.start(WindowTick::kIntervalMs);
  } else {
    receiveTimer_.setInterval(WindowTick::kIntervalMs);
  }
}

void MainWindow::SetWindowAlpha(int alpha) {
  setWindowOpacity(alpha / 255.0);
}

void MainWindow::EndFade() {
  setWindowOpacity(1.0);
}

void MainWindow::SetCursorBlockColour(uint32_t rgb) {
  panel_->SetCursorBlockColour(QColor::fromRgb(static_cast<QRgb>(rgb)));
}

void MainWindow::SetCursorBlockVisible(bool visible) {
  panel_->CursorBlock()->setVisible(visible);
}

void MainWindow::MoveCursorBlock(int x, int y) {
  panel_->CursorBlock()->move(x, y);
}

void MainWindow::SetBusyPointer(bool busy) {
  if (busy) {
    panel_->setCursor(Qt::WaitCursor);
  } else {
    panel_->unsetCursor();
  }
}

void MainWindow::DiscardConsoleInput() {
  tcflush(0, TCIFLUSH);
}

// In the top-right corner of the terminal area while typing does not reach it.
void MainWindow::SetInactiveIndicatorShown(bool shown) {
  inactiveIndicator_->move(shown ? panel_->width() - inactiveIndicator_->width() : 0, 0);
  inactiveIndicator_->setVisible(shown);
}

void MainWindow::HideNotice() {
  notice_->hide();
  notice_->move(0, 0);
}

void MainWindow::ShowNotice(const std::string& text, int ms) {
  notice_->findChild<QLabel*>(QStringLiteral("noticeText"))->setText(QString::fromStdString(text));
  notice_->adjustSize();
  notice_->move((panel_->width() - notice_->width()) / 2,
                (panel_->height() - notice_->height()) / 2);
  notice_->show();
  notice_->raise();
  terminal_->Window.NoticeTimeLeft = ms;
}

void MainWindow::OnVolumeKey(int steps) {
  terminal_->Bells.StepVolume(steps);
  ShowNotice(VolumeNoticeText(terminal_->Bells.Volume()), kVolumeNoticeMs);
}

void MainWindow::SetLabelText(StatusLabel label, const std::string& text) {
  status_->SetText(label, text);
}

void MainWindow::SetLabelColour(StatusLabel label, uint32_t rgb) {
  status_->SetColour(label, rgb);
}

void MainWindow::SetLabelShown(StatusLabel label, bool shown) {
  status_->SetShown(label, shown);
}

void MainWindow::SetCaptionAndTitle(const std::string& caption, const std::string& title) {
  setWindowTitle(QString::fromStdString(caption));
  setWindowIconText(QString::fromStdString(title));
}

}  // namespace vekta

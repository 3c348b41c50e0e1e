#include "app/qt/main_window.h"

#include <termios.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/qt/terminal_panel.h"

namespace vekta {
namespace {

const char* const kDefaultFontName = "Monospace";
constexpr int kDefaultFontPixels = 16;

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      terminal_(std::make_unique<Terminal>(
          SteadyClockMs, [] { QCoreApplication::processEvents(); }, rasterizer_, *this)) {
  FormCreate();
}

MainWindow::~MainWindow() {
  StopLink();
}

void MainWindow::FormCreate() {
  setWindowTitle(QStringLiteral("Vektalink"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  rasterizer_.SetFont(TerminalFont(QString::fromLatin1(kDefaultFontName), kDefaultFontPixels));
  const QSize cell = rasterizer_.HashSize();
  TerminalGeometry geometry;
  geometry.CellWidth = cell.width();
  geometry.CellHeight = cell.height();
  terminal_->ApplyGeometry(geometry);

  panel_ = new TerminalPanel(terminal_->TextPixels, terminal_->Graphics, this);
  panel_->setObjectName(QStringLiteral("Panel1"));
  panel_->setGeometry(0, 0, terminal_->TextPixels.Width(), terminal_->TextPixels.Height());
  panel_->CursorBlock()->setGeometry(0, 0, geometry.CellWidth, geometry.CellHeight);
  setFixedSize(panel_->size());
  CentreOnWorkArea();
  InstallInputHandlers();

  timer1_.setInterval(ReceiveLoop::kIntervalMs);
  connect(&timer1_, &QTimer::timeout, this, &MainWindow::Timer1Timer);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) {
      ApplicationPropertiesActivate();
    } else {
      ApplicationPropertiesDeactivate();
    }
  });
  // The event loop is about to wait: the application is idle.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          [this] { terminal_->Shared.LastIdleTime = terminal_->Now(); });
  setWindowOpacity(0.0);  // faded in by the receive loop
  StartLink();
}

void MainWindow::CentreOnWorkArea() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  move((area.width() - width()) / 2, (area.height() - height()) / 2);
}

void MainWindow::ApplicationPropertiesActivate() {
  if (firstActivation_) {
    firstActivation_ = false;
    timer1_.start();
    timer4_.start();
  }
  terminal_->Shared.WindowActive = true;
}

void MainWindow::ApplicationPropertiesDeactivate() { terminal_->Shared.WindowActive = false; }

void MainWindow::Timer1Timer() {
  terminal_->Loop.Tick();
  panel_->RepaintChanged();
}

void MainWindow::SetWindowAlpha(int alpha) { setWindowOpacity(alpha / 255.0); }

void MainWindow::EndFade() { setWindowOpacity(1.0); }

void MainWindow::SetCursorBlockColour(uint32_t rgb) {
  panel_->SetCursorBlockColour(QColor::fromRgb(static_cast<QRgb>(rgb)));
}

void MainWindow::SetCursorBlockVisible(bool visible) { panel_->CursorBlock()->setVisible(visible); }

void MainWindow::MoveCursorBlock(int x, int y) { panel_->CursorBlock()->move(x, y); }

void MainWindow::SetBusyPointer(bool busy) {
  if (busy) {
    panel_->setCursor(Qt::WaitCursor);
  } else {
    panel_->unsetCursor();
  }
}

void MainWindow::DiscardConsoleInput() { tcflush(0, TCIFLUSH); }

// The input-blocked picture and the notice box arrive with the full window layout.
void MainWindow::SetInactiveIndicatorShown(bool) {}
void MainWindow::HideNotice() {}

}  // namespace vekta

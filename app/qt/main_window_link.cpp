// The main window's side of the serial link: CONNECT and DISCONNECT, the error timer that shows
// link failures, and starting and stopping the serial worker.
#include <QMenu>
#include <QMessageBox>

#include "app/qt/main_window.h"
#include "serial/link_error_timer.h"
#include "serial/qt/connect_dialog.h"

namespace vekta {
namespace {

// What CONNECT asks of the window: the Enter wait and the connect dialog.
class WindowConnectView final : public ConnectView {
 public:
  WindowConnectView(QWidget* window, EnterKeyWatch& enterKeys)
      : window_(window), enterKeys_(enterKeys) {}

  void WaitEnterReleased() override { enterKeys_.WaitEnterReleased(); }

  bool ShowConnectDialog(PortSettings& dialogPort) override {
    TForm3 dialog(dialogPort, DiscoveryRoots{}, window_);
    return dialog.exec() == QDialog::Accepted;
  }

 private:
  QWidget* window_;
  EnterKeyWatch& enterKeys_;
};

}  // namespace

void MainWindow::StartLink() {
  // Watching after the window's own key handling is installed, it sees every Enter key first.
  enterKeys_ = std::make_unique<EnterKeyWatch>();
  timer4_.setInterval(kTimer4IntervalMs);
  connect(&timer4_, &QTimer::timeout, this, &MainWindow::Timer4Timer);
  InstallLinkMenu();
  terminal_->Worker.Start();
}

void MainWindow::StopLink() {
  Terminal& t = *terminal_;
  t.Shared.LinkState.store(kOffline, std::memory_order_release);
  t.Port.ClosePort();
  t.Shared.AppQuitting = true;
}

void MainWindow::MenuItem1AClick(bool withSender) {
  WindowConnectView view(this, *enterKeys_);
  terminal_->Connect.Connect(withSender, view);
}

void MainWindow::MenuItem1BClick() {
  terminal_->Connect.Disconnect();
}

void MainWindow::Timer4Timer() {
  Terminal& t = *terminal_;
  // No log file can be chosen yet, so a log failure names none.
  for (const std::string& message : TakeLinkMessages(t.Link, t.Port, t.Shared, "")) {
    QString text = QString::fromStdString(message);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vektalink - Error"), text,
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
}

// Until the full command menu exists, the context menu offers the link commands alone. It
// opens without blocking, so the window goes on working while it is up.
void MainWindow::InstallLinkMenu() {
  auto* menu = new QMenu(this);
  QAction* connectEntry = menu->addAction(QStringLiteral("CONNECT"));
  QAction* disconnectEntry = menu->addAction(QStringLiteral("DISCONNECT"));
  connect(connectEntry, &QAction::triggered, this, [this] { MenuItem1AClick(true); });
  connect(disconnectEntry, &QAction::triggered, this, [this] { MenuItem1BClick(); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) {
    const bool online = terminal_->Shared.LinkState.load(std::memory_order_acquire) == kOnline;
    connectEntry->setVisible(!online);
    disconnectEntry->setVisible(online);
    menu->popup(mapToGlobal(at));
  });
}

}  // namespace vekta

// The main window's side of the serial link: CONNECT and DISCONNECT, the error timer that shows
// link failures, and starting the serial worker.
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

  bool WaitEnterReleased() override { return enterKeys_.WaitEnterReleased(); }

  bool ShowConnectDialog(PortSettings& dialogPort) override {
    ConnectDialog dialog(dialogPort, DiscoveryRoots{}, window_);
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
  linkErrorTimer_.setInterval(kLinkErrorIntervalMs);
  connect(&linkErrorTimer_, &QTimer::timeout, this, &MainWindow::OnLinkErrorTick);
  ListenForArrivals();
  terminal_->Worker.Start();
  terminal_->Sound.Load();
  terminal_->Bell.Start();
}

void MainWindow::OnConnectCommand(bool withSender) {
  WindowConnectView view(this, *enterKeys_);
  terminal_->Connect.Connect(withSender, view);
}

void MainWindow::OnDisconnectCommand() {
  terminal_->Connect.Disconnect();
}

void MainWindow::OnLinkErrorTick() {
  Terminal& t = *terminal_;
  for (const std::string& message : TakeLinkMessages(t.Link, t.Port, t.Log.FileName())) {
    QString text = QString::fromStdString(message);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vektalink - Error"), text,
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
}

}  // namespace vekta

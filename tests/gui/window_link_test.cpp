// The window over a real serial link, a pseudo-terminal with its worker thread: the status line
// shows the open port, and closing the window closes the port and ends the worker in bounded
// time.
#include <QElapsedTimer>
#include <QtTest>
#include <thread>

#include "app/qt/main_window.h"
#include "app/qt/status_strip.h"
#include "tests/support/pseudo_terminal.h"

namespace vekta {

class WindowLinkTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<testing::PseudoTerminal> board_;

  Terminal& T() { return window_->State(); }
  QString Label(StatusLabel label) { return window_->Status().Label(label)->text(); }
  void Tick() {
    T().Window.LastIdleTime = T().Now();
    window_->OnReceiveTick();
  }

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>();
    board_ = std::make_unique<testing::PseudoTerminal>();
    QVERIFY(board_->Ok());
    T().Port.OpenPort(board_->Path, 115200, 8, 0, 1);
    QCOMPARE(T().Link.LinkState.load(), int(kOnline));
  }
  void cleanup() {
    window_.reset();
    board_.reset();
  }

  void StatusLineShowsTheOpenPort() {
    Tick();
    const QString port = QString::fromStdString(board_->Path) + QStringLiteral(":115200");
    QVERIFY(window_->windowTitle().startsWith(port + QStringLiteral("   Vazudurad")));
    QCOMPARE(window_->windowIconText(), port);
    QVERIFY(window_->Status().Label(StatusLabel::ModemLines)->isVisibleTo(window_.get()));
    // A pseudo-terminal has no modem lines to report.
    QCOMPARE(Label(StatusLabel::ModemLines), QStringLiteral("--- --- --- ---"));
    QVERIFY(board_->Write("hello"));
    QTRY_VERIFY((Tick(), T().Screen.MirrorRowText(1) == "hello"));
    QVERIFY2(Label(StatusLabel::SinceRx).startsWith(QStringLiteral("00.")),
             qPrintable(Label(StatusLabel::SinceRx)));  // just received
  }

  void ClosingClosesThePortAndEndsTheWorker() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(board_->SlaveOpen());
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(window_->close());
    QVERIFY2(elapsed.elapsed() < 3000, "no hang");
    QVERIFY(!board_->SlaveOpen());
    QCOMPARE(T().Link.LinkState.load(), int(kOffline));
    const int64_t lastBeat = T().Link.SerialHeartbeat.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QCOMPARE(T().Link.SerialHeartbeat.load(), lastBeat);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::WindowLinkTest)
#include "window_link_test.moc"

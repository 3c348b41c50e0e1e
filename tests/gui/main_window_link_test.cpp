// The window's side of the serial link: the error box, the link entries of the command menu and
// CONNECT's dialog.
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "serial/link_messages.h"
#include "serial/qt/connect_dialog.h"

namespace vekta {

class MainWindowLinkTest : public QObject {
  Q_OBJECT

 private:
  // Runs inspect on the modal widget or pop-up of type T that the next call opens, then closes
  // it.
  template <typename T>
  static void WhenOpened(std::function<void(T*)> inspect) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
      QWidget* active = QApplication::activePopupWidget();
      if (active == nullptr) active = QApplication::activeModalWidget();
      T* opened = qobject_cast<T*>(active);
      if (opened == nullptr) return;
      poll->stop();
      poll->deleteLater();
      inspect(opened);
      opened->close();
    });
    poll->start(5);
  }

  // An Enter press whose release never reaches the application. Should a wait still be under
  // way after kLateMs, the release comes after all, so that a test of a wait that never ends
  // fails instead of hanging.
  static constexpr int kLateMs = 3000;
  static void PressEnterAndLoseItsRelease(QWidget& w) {
    QTest::keyPress(&w, Qt::Key_Return);
    QTimer::singleShot(kLateMs, &w, [&w] { QTest::keyRelease(&w, Qt::Key_Return); });
  }

 private slots:
  void TheErrorTimerStartsWithTheFirstActivation() {
    MainWindow w;
    QVERIFY(!w.ErrorTimerRunning());
    w.OnApplicationActivated();
    QVERIFY(w.ErrorTimerRunning());
  }

  // The application is active already when another of its windows has the focus (a box shown
  // before the terminal, a window before it in the same process): the state does not change
  // when the terminal takes the focus, and its window activation alone starts the timers.
  void TheTimersStartWhenTheWindowIsActivatedInAnActiveApplication() {
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(qGuiApp->applicationState(), Qt::ApplicationActive);
    MainWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Running, or carried by a tick that has settled since.
    QTRY_VERIFY(w.TimersRunning());
    QVERIFY(w.State().Window.Active);
  }

  void AStoredFailureIsShownOnceInAWarningBox() {
    MainWindow w;
    const LinkErrorRecord error{kErrorOpen, "/dev/ttyUSB0", {}};
    w.State().Link.RecordLinkError(error.Code, error.Port);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool recordCleared = false;
    WhenOpened<QMessageBox>([&](QMessageBox* box) {
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      recordCleared = w.State().Link.TakeLinkError().Code == kErrorNone;
    });
    w.OnLinkErrorTick();
    QCOMPARE(title, QStringLiteral("Vektalink - Error"));
    QCOMPARE(icon, QMessageBox::Warning);
    QString expected = QString::fromStdString(LinkErrorMessage(error, ""));
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QCOMPARE(text, expected);
    QVERIFY2(recordCleared, "cleared before the box opened");
  }

  // An idle window wakes up for one timer only; the failure is still shown, and a key brings
  // the other timers back at their own pace.
  void ASettledWindowStillShowsAFailureAndAKeyWakesItsTimers() {
    MainWindow w;
    w.show();
    w.OnApplicationActivated();
    QTRY_VERIFY_WITH_TIMEOUT(w.QuietTimersCarried(), 5000);
    QVERIFY(w.TimersRunning());
    QVERIFY(!w.ErrorTimerRunning());
    QString title;
    WhenOpened<QMessageBox>([&](QMessageBox* box) { title = box->windowTitle(); });
    w.State().Link.RecordLinkError(kErrorOpen, "/dev/ttyUSB0");
    QTRY_COMPARE_WITH_TIMEOUT(title, QStringLiteral("Vektalink - Error"), 3000);
    QTest::keyClick(&w, Qt::Key_Shift);
    QVERIFY(!w.QuietTimersCarried());
    QVERIFY(w.ErrorTimerRunning());
    QCOMPARE(w.TransferInterval(), MainWindow::kTransferIntervalMs);
  }

  void TheMenuOffersConnectWhileOfflineAndItOpensTheDialog() {
    MainWindow w;
    w.show();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            w.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&w, &click);
    QMenu* menu = &w.CommandMenu();
    QCOMPARE(QApplication::activePopupWidget(), menu);
    QAction* connectEntry = FindEntry(menu, MenuCommand::Connect);
    QVERIFY(connectEntry->isVisible());
    QVERIFY(!FindEntry(menu, MenuCommand::Disconnect)->isVisible());

    bool modal = false;
    WhenOpened<ConnectDialog>([&](ConnectDialog*) { modal = w.State().Window.ModalDialogOpen; });
    menu->hide();
    connectEntry->trigger();
    QVERIFY(modal);
    QVERIFY(!w.State().Window.ModalDialogOpen);
    QCOMPARE(w.State().Link.LinkState.load(), int(kOffline));
  }

  // The Enter that chose CONNECT must be up before the dialog opens, though the window's own
  // key handling takes every key it sees.
  void ConnectWaitsForTheEnterKeyToBeReleased() {
    MainWindow w;
    w.show();
    QTest::keyPress(&w, Qt::Key_Return);
    bool released = false;
    QTimer::singleShot(100, [&] {
      QTest::keyRelease(&w, Qt::Key_Return);
      released = true;
    });
    bool releasedFirst = false;
    WhenOpened<ConnectDialog>([&](ConnectDialog*) { releasedFirst = released; });
    w.OnConnectCommand(true);
    QVERIFY(releasedFirst);
  }

  // Chosen in the command menu with Enter: the menu closing moves the focus back to the window,
  // but the release is still to come.
  void ConnectChosenInTheMenuWaitsForTheEnterKeyToBeReleased() {
    MainWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QMenu* menu = &w.CommandMenu();
    menu->popup(w.mapToGlobal(QPoint(10, 10)));
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    menu->setActiveAction(FindEntry(menu, MenuCommand::Connect));
    bool released = false;
    QTimer::singleShot(100, &w, [&] {
      QTest::keyRelease(&w, Qt::Key_Return);
      released = true;
    });
    bool releasedFirst = false;
    WhenOpened<ConnectDialog>([&](ConnectDialog*) { releasedFirst = released; });
    QTest::keyPress(menu, Qt::Key_Return);
    QVERIFY(releasedFirst);
  }

  // The release went to a modal box (an error box closed with Enter): CONNECT opens its dialog
  // at once all the same.
  void ConnectDoesNotWaitForAReleaseAModalBoxSwallowed() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    PressEnterAndLoseItsRelease(w);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vektalink - Error"), QString(),
                    QMessageBox::Ok, &w);
    QTimer::singleShot(0, &box, &QMessageBox::accept);
    box.exec();
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 openedAfterMs = -1;
    WhenOpened<ConnectDialog>([&](ConnectDialog*) { openedAfterMs = elapsed.elapsed(); });
    w.OnConnectCommand(true);
    QVERIFY2(openedAfterMs >= 0 && openedAfterMs < 200, qPrintable(QString::number(openedAfterMs)));
  }

  // Closing the window while "exit" or CONNECT waits for a release that never comes: the wait
  // returns at once, the window has shut down, and CONNECT opens no dialog.
  void ClosingTheWindowEndsAnEnterWaitAtOnce() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    PressEnterAndLoseItsRelease(w);
    QElapsedTimer sinceClose;
    QTimer::singleShot(50, &w, [&] {
      QVERIFY(w.close());
      sinceClose.start();
    });
    w.Exit();
    QVERIFY(sinceClose.isValid());
    QVERIFY2(sinceClose.elapsed() < 100, qPrintable(QString::number(sinceClose.elapsed())));
    QVERIFY(w.State().Link.AppQuitting.load());
    QVERIFY(!w.TimersRunning());

    bool dialogOpened = false;
    QTimer watch(&w);
    connect(&watch, &QTimer::timeout, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        dialogOpened = true;
        modal->close();
      }
    });
    watch.start(5);
    w.OnConnectCommand(true);
    QVERIFY(!dialogOpened);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::MainWindowLinkTest)
#include "main_window_link_test.moc"

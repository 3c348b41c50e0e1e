// The Caps Lock query against a real X server: a private Xvfb started here, its keyboard's
// lock switched through XKB. Skipped (exit 77) where Xvfb cannot start.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QtTest>
#include <cstdio>
#include <string>

#include "input/qt/key_lock_query.h"

// After Qt: Xlib's macros clash with Qt's names.
#include <X11/XKBlib.h>

namespace vekta {

class X11CapsLockTest : public QObject {
  Q_OBJECT

 private:
  static Display* X11() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
  }
  static void SetCapsLock(bool on) {
    XkbLockModifiers(X11(), XkbUseCoreKbd, LockMask, on ? LockMask : 0);
    XSync(X11(), False);
  }

 private slots:
  void capsLockIsReadFromTheServer() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    KeyLockQuery query;
    SetCapsLock(true);
    QVERIFY(query.CapsLockOn());
    QVERIFY(query.LettersUpperCase());
    // What the server says outweighs what key events imply.
    query.Observe({KeyCode(kVkA), kShiftNone, 'a'});
    QVERIFY(query.CapsLockOn());
    SetCapsLock(false);
    QVERIFY(!query.CapsLockOn());
    QVERIFY(!query.LettersUpperCase());
  }
};

}  // namespace vekta

namespace {

constexpr int kSkipped = 77;

struct Xvfb {
  pid_t Pid = -1;
  std::string Display;
};

// Lets the server pick a free display and tell it through a pipe once it accepts clients.
Xvfb StartXvfb() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 3);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    if (pid > 0) kill(pid, SIGTERM);
    return {};
  }
  return {pid, ":" + number};
}

}  // namespace

int main(int argc, char** argv) {
  Xvfb server = StartXvfb();
  if (server.Pid <= 0) {
    std::puts("Xvfb did not start: skipped");
    return kSkipped;
  }
  qputenv("DISPLAY", QByteArray::fromStdString(server.Display));
  qputenv("QT_QPA_PLATFORM", "xcb");
  int result = 0;
  {
    QGuiApplication app(argc, argv);
    vekta::X11CapsLockTest test;
    result = QTest::qExec(&test, argc, argv);
  }
  kill(server.Pid, SIGTERM);
  waitpid(server.Pid, nullptr, 0);
  return result;
}

#include "x11_caps_lock_test.moc"

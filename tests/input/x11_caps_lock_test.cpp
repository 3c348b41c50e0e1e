// The Caps Lock query against a real X server: a private Xvfb started here, its keyboard's
// lock switched through XKB. Skipped (exit 77) where Xvfb cannot start.
#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QtTest>
#include <cstdio>

#include "input/qt/key_lock_query.h"
#include "tests/support/xvfb.h"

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

int main(int argc, char** argv) {
  vekta::testing::Xvfb server;
  if (!vekta::testing::UseServer(server)) return vekta::testing::kSkipped;
  QGuiApplication app(argc, argv);
  vekta::X11CapsLockTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "x11_caps_lock_test.moc"

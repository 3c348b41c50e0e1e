// Shift and Caps Lock against a real X server: a private Xvfb started here, its keyboard's locks
// switched through XKB. Skipped (exit 77) where Xvfb cannot start.
#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QtTest>
#include <array>
#include <cstdio>
#include <memory>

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
  // Shift is locked rather than held: to the server's keyboard state the two are one modifier.
  static void Lock(unsigned modifier, bool on) {
    XkbLockModifiers(X11(), XkbUseCoreKbd, modifier, on ? modifier : 0);
    XSync(X11(), False);
  }
  // A state event as the server sends it, or as another client could send it.
  static std::array<uint8_t, 32> StateEvent(uint8_t modifiers, bool sent) {
    int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    XkbQueryExtension(X11(), &opcode, &eventBase, &errorBase, &major, &minor);
    std::array<uint8_t, 32> event{};
    event[0] = static_cast<uint8_t>(eventBase | (sent ? 0x80 : 0));
    event[1] = XkbStateNotify;
    event[9] = modifiers;  // the effective modifiers
    return event;
  }

 private slots:
  void cleanup() { Lock(LockMask | ShiftMask, false); }

  void aStateSetBeforeTheQueryIsKnownAtOnce() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Lock(LockMask, true);
    const KeyLockQuery query;
    QVERIFY(query.CapsLockOn());
    QVERIFY(!query.ShiftHeld());
    QVERIFY(query.LettersUpperCase());
  }

  void changesOnTheServerAreFollowed() {
    KeyLockQuery query;
    QVERIFY(!query.CapsLockOn());
    Lock(LockMask, true);
    QTRY_VERIFY(query.CapsLockOn());
    QVERIFY(query.LettersUpperCase());
    // What the server says outweighs what key events imply.
    query.Observe({KeyCode(kVkA), kShiftNone, 'a'});
    QVERIFY(query.CapsLockOn());
    Lock(ShiftMask, true);
    QTRY_VERIFY(query.ShiftHeld());
    QVERIFY(!query.LettersUpperCase());  // Shift with Caps Lock gives small letters
    Lock(LockMask, false);
    QTRY_VERIFY(!query.CapsLockOn());
    QVERIFY(query.LettersUpperCase());
    Lock(ShiftMask, false);
    QTRY_VERIFY(!query.ShiftHeld());
    QVERIFY(!query.LettersUpperCase());
  }

  void onlyTheServersOwnStateEventsCount() {
    const std::unique_ptr<X11ModifierWatch> watch = X11ModifierWatch::Start();
    QVERIFY(watch);
    const QByteArray type = "xcb_generic_event_t";
    std::array<uint8_t, 32> event = StateEvent(LockMask, true);
    QVERIFY(!watch->nativeEventFilter(type, event.data(), nullptr));  // left to the toolkit too
    QVERIFY(!watch->CapsLockOn());
    event = StateEvent(LockMask | ShiftMask, false);
    QVERIFY(!watch->nativeEventFilter(type, event.data(), nullptr));
    QVERIFY(watch->CapsLockOn());
    QVERIFY(watch->ShiftHeld());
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

// Real Qt key, mouse and wheel events sent to the main window under the offscreen platform:
// they prove the adapter and the wiring; the translation itself is tested in the core tables.
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"
#include "input/qt/qt_input_events.h"
#include "tests/support/fakes.h"

namespace vekta {
namespace {

using testing::TakeSent;

// Sets the link state directly, without opening a port, so that input is accepted for sending
// while no device is attached.
void GoOnline(Terminal& t) {
  t.Link.LinkState.store(kOnline, std::memory_order_release);
}

// The board sets the mouse word as it does, with private modes; they are not traced.
void BoardSetsModes(Terminal& t, std::initializer_list<std::string_view> modes) {
  // The trace mode is saved and put back, so a test that has tracing on sees no entries from this
  // setup.
  const int traced = t.Trace.Mode();
  t.Trace.SetMode(kDiagnosticsOff);
  for (std::string_view mode : modes) {
    // Each mode string lacks its ESC [ prefix, which is added here; "?1000h" then goes through the
    // receive pipeline byte by byte, just as if the board had sent it.
    for (char c : "\x1b[" + std::string(mode)) t.Pipeline.Process(static_cast<uint8_t>(c));
  }
  t.Trace.SetMode(traced);
}

}  // namespace

// Each test gets a new main window from init and loses it in cleanup, so modes, lock state and
// queued bytes do not carry over from one test to the next. Tests send events to the window or its
// widgets and compare what TakeSent returns with the expected bytes.
class QtInputTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;

  Terminal& T() { return window_->State(); }
  QWidget& Panel() { return window_->Panel(); }
  QSize Cell() const {
    return {window_->State().Screen.CellWidth(), window_->State().Screen.CellHeight()};
  }
  // Columns and rows count from 1. With cells of 8 by 16 pixels, cell (12, 5) would give the point
  // (92, 72). Aiming at the middle keeps these tests away from cell edges, which the core tests
  // cover.
  QPoint CellCentre(int col, int row) const {
    return {(col - 1) * Cell().width() + Cell().width() / 2,
            (row - 1) * Cell().height() + Cell().height() / 2};
  }
  // Builds the events by hand because the tests need to choose the text and scan code separately
  // from the key. sendEvent delivers synchronously, so the effects are there to check on return,
  // and the events can live on the stack.
  static void SendKey(QWidget& to, int key, Qt::KeyboardModifiers modifiers, const QString& text,
                      quint32 scanCode = 0) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(&to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(&to, &release);
  }
  bool Wheel(QWidget& to, int delta, Qt::KeyboardModifiers modifiers) {
    return Wheel(to, QPoint(0, delta), modifiers);
  }
  // The result tells whether a widget took the event. The turn is passed as an angle delta with an
  // empty pixel delta, as from an ordinary notched wheel.
  bool Wheel(QWidget& to, QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(QPointF(5, 5), to.mapToGlobal(QPointF(5, 5)), QPoint(), angleDelta,
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&to, &wheel);
    return wheel.isAccepted();
  }

 private slots:
  // Qt Test runs this before each test function. The window must be exposed before clicks are sent
  // through its native window handle, and the link must be online or typed keys would not be
  // queued.
  void init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    GoOnline(T());
  }
  void cleanup() { window_.reset(); }

  void keyEventsBecomeKeyStrokes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("character");  // -1: none
    // Combining two modifiers gives a Qt flags type; storing it as int lets it fit the int column.
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("letter") << int(Qt::Key_Q) << 0 << "q" << 0u << int('Q') << 0 << int('q');
    // Ctrl with a letter may arrive with the plain letter or with the control character as its
    // text. Both forms must give the control character: "a" becomes 1 here, and "\x03" stays 3 in
    // the next row.
    QTest::newRow("ctrl letter as text")
        << int(Qt::Key_A) << int(Qt::ControlModifier) << "a" << 0u << int('A') << int(kCtrl) << 1;
    QTest::newRow("ctrl letter as control") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03"
                                            << 0u << int('C') << int(kCtrl) << 3;
    // With Shift or another layout level, key and text name the symbol and not the digit. The scan
    // code recovers the key: 12 gives '3' here and 19 gives '0' in the next row, while the
    // character remains the symbol.
    QTest::newRow("shifted digit row") << int(Qt::Key_NumberSign) << ctrlShift << "#" << 12u
                                       << int('3') << int(kCtrl | kShift) << int('#');
    QTest::newRow("digit row zero") << int(Qt::Key_ParenRight) << int(Qt::AltModifier) << ")" << 19u
                                    << int('0') << int(kAlt) << int(')');
    // The keypad modifier separates keys that share a Qt key value. Keypad 3 gets a numpad code,
    // not '3', and the keypad period gets no code at all but keeps its character, unlike the main
    // period further down.
    QTest::newRow("keypad digit") << int(Qt::Key_3) << int(Qt::KeypadModifier) << "3" << 89u
                                  << int(kVkNumpad0 + 3) << 0 << int('3');
    QTest::newRow("keypad period") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << "." << 91u
                                   << int(kVkNone) << 0 << int('.');
    QTest::newRow("keypad home") << int(Qt::Key_Home) << int(Qt::KeypadModifier) << "" << 79u
                                 << int(kVkHome) << 0 << -1;
    QTest::newRow("period") << int(Qt::Key_Period) << int(Qt::AltModifier) << "." << 60u
                            << int(kVkOemPeriod) << int(kAlt) << int('.');
    // Qt reports Shift with Tab as a key of its own, which must turn back into Tab with Shift.
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "" << 23u
                             << int(kVkTab) << int(kShift) << -1;
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << 36u << int(kVkReturn) << 0 << 13;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "" << 96u << int(kVkF1 + 11) << 0 << -1;
    QTest::newRow("scroll lock") << int(Qt::Key_ScrollLock) << 0 << "" << 78u << int(kVkScroll) << 0
                                 << -1;
    // Text outside ASCII yields neither key code nor character, and so does text of more than one
    // character in the next row: a stroke holds at most one character.
    QTest::newRow("non-ASCII") << int(Qt::Key_Eacute) << 0 << "\u00e9" << 0u << int(kVkNone) << 0
                               << -1;
    QTest::newRow("two characters")
        << int(Qt::Key_unknown) << 0 << "ab" << 0u << int(kVkNone) << 0 << -1;
    // Meta has no place in the shift state, so the stroke equals that of the plain letter.
    QTest::newRow("meta ignored") << int(Qt::Key_Z) << int(Qt::MetaModifier) << "z" << 0u
                                  << int('Z') << 0 << int('z');
  }
  void keyEventsBecomeKeyStrokes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(uint, scanCode);
    QFETCH(int, code);
    QFETCH(int, shift);
    QFETCH(int, character);
    // The event is converted directly and not sent, so a failing row points at the conversion and
    // not at the window's handling of keys.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), scanCode, 0, 0,
                          text);
    const KeyStroke stroke = KeyStrokeOf(event);
    QCOMPARE(int(stroke.Key), code);
    QCOMPARE(int(stroke.Shift), shift);
    // The character is optional; -1 stands for its absence, because 0 is a valid character.
    QCOMPARE(stroke.Character ? int(*stroke.Character) : -1, character);
  }

  void keysReachTheWindowBeforeAnyChildControl() {
    // The edit is a child of the window and is deleted with it in cleanup.
    auto* edit = new QLineEdit(window_.get());
    edit->show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_3, Qt::ControlModifier);
    // In order: Tab, cursor up, x, Ctrl-A as 1, and Ctrl-3 as ESC. The edit would normally use
    // several of these itself, so its empty text and unchanged focus show that the keys were taken
    // before it saw them, Tab included.
    QCOMPARE(TakeSent(T()), std::string("\t\x1b[Ax\x01\x1b"));
    QCOMPARE(edit->text(), QString());
    QCOMPARE(QApplication::focusWidget(), edit);
  }

  void altCombinationsTypeNothingButNulAndCrLf() {
    for (int key : {Qt::Key_A, Qt::Key_5, Qt::Key_Space, Qt::Key_Comma, Qt::Key_Period}) {
      QTest::keyClick(window_.get(), Qt::Key(key), Qt::AltModifier);
    }
    QCOMPARE(TakeSent(T()), std::string());
    // F10 types nothing when pressed; its sequence goes out when it is released.
    QTest::keyPress(window_.get(), Qt::Key_F10);
    QCOMPARE(TakeSent(T()), std::string());
    QTest::keyRelease(window_.get(), Qt::Key_F10);
    QCOMPARE(TakeSent(T()), std::string("\x1b[21~"));
    QTest::keyClick(window_.get(), Qt::Key_0, Qt::AltModifier);
    QTest::keyClick(window_.get(), Qt::Key_Return, Qt::AltModifier);
    // The length is given because the expected text begins with a NUL, at which a string built
    // from the bare literal would end. Alt-0 sends that NUL and Alt-Return sends CR and LF, three
    // bytes together.
    QCOMPARE(TakeSent(T()), std::string("\0\r\n", 3));
    QCOMPARE(int(T().Keys.LastKey()), 0xFF);
  }

  void nonAsciiTextIsIgnored() {
    // Tries one accented character and then two in one event, since both forms can come from an
    // input method or a dead key.
    SendKey(*window_, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    SendKey(*window_, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9\u00e8"));
    QCOMPARE(TakeSent(T()), std::string());
  }

  void caseFollowsCapsLockAsTheKeysImplyIt() {
    QTest::keyClick(window_.get(), Qt::Key_CapsLock);
    QVERIFY(window_->LettersUpperCase());
    window_->OnReceiveTick();
    window_->OnReceiveTick();
    QCOMPARE(window_->Panel().CursorBlock()->palette().color(QPalette::Window), QColor(0, 0xFF, 0));
    // With Caps Lock on, Shift gives a small letter. The capital that follows without Shift agrees
    // with the lock being on; the small b without Shift contradicts it, so the tracked state must
    // switch off.
    QTest::keyClick(window_.get(), Qt::Key_A, Qt::ShiftModifier);
    SendKey(*window_, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    SendKey(*window_, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));  // Caps Lock went off
    QVERIFY(!window_->LettersUpperCase());
    QCOMPARE(TakeSent(T()), std::string("aAb"));
  }

  void noKeyOrModifierCombinationCrashes() {
    // Some shortcuts open a dialog (alt-7, ctrl-space offline): answered at once by closing it.
    QTimer closer;
    // A modal dialog opened by a key keeps sendEvent from returning while its own event loop runs.
    // The timer fires inside that loop and closes the dialog, which lets the test continue.
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    closer.start(1);
    QTest::keyRelease(window_.get(), Qt::Key_Q);  // a release without its press
    const Qt::KeyboardModifiers all[] = {Qt::NoModifier,
                                         Qt::ShiftModifier,
                                         Qt::ControlModifier,
                                         Qt::AltModifier,
                                         Qt::KeypadModifier,
                                         Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
                                         Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier};
    for (bool online : {false, true}) {
      T().Link.LinkState = online ? kOnline : kOffline;
      // The first call covers the character keys 0 to 0xFF, and the second covers the same span
      // counted from Key_Escape, where Qt's special keys begin. Over both link states and seven
      // modifier sets this makes 2 * 256 * 7 * 2 = 7168 presses, each with its release.
      for (int key = 0; key <= 0xFF; ++key) {
        for (Qt::KeyboardModifiers modifiers : all) {
          SendKey(*window_, key, modifiers, key < 0x80 ? QString(QChar(key)) : QString());
          SendKey(*window_, Qt::Key_Escape + key, modifiers, QString());
          // Drained after each pair of keys so that the ring does not fill up, as no worker
          // empties it here.
          TakeSent(T());
        }
      }
    }
    // Reaching this line is the main result; the cursor row is read to see that the terminal still
    // holds a valid position.
    QVERIFY(T().Screen.CursorRow() >= 1);
  }

  // Where a point of the terminal panel lies in the window.
  QPoint InWindow(QPoint inPanel) { return Panel().mapTo(window_.get(), inPanel); }

  // Clicks go through the window, as the platform delivers them, to the widget under the pointer.
  void clicksAreReportedAtTheCellUnderThePointer() {
    QWindow* window = window_->windowHandle();
    BoardSetsModes(T(), {"?1000h", "?1006h"});  // VT200 clicks, SGR
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, InWindow(CellCentre(12, 5)));
    QCOMPARE(TakeSent(T()), std::string("\x1b[<0;12;5M\x1b[<0;12;5m"));
    // The second press of a double click arrives as a double-click event. (Short reports: with
    // no serial worker draining the ring, a fourth long one would find it too full.)
    BoardSetsModes(T(), {"?1006l", "?1015l"});  // the default encoding
    QTest::mouseDClick(window, Qt::LeftButton, Qt::ControlModifier, InWindow(CellCentre(3, 2)));
    // With Ctrl the press byte is 32 + 16 = 0x30 and the release byte 32 + 3 + 16 = 0x33. Column 3
    // is 35 = 0x23 and row 2 is 34 = 0x22. The pair appears twice, once for each click of the
    // double click.
    QCOMPARE(TakeSent(T()), std::string("\x1b[M\x30\x23\x22\x1b[M\x33\x23\x22"
                                        "\x1b[M\x30\x23\x22\x1b[M\x33\x23\x22"));
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, InWindow(CellCentre(3, 2)));
    QTest::mouseClick(window, Qt::MiddleButton, Qt::NoModifier, InWindow(CellCentre(3, 2)));
    QCOMPARE(TakeSent(T()), std::string());
  }

  void clickOnTheCursorBlockReportsTheCursorCell() {
    BoardSetsModes(T(), {"?9h", "?1006l", "?1015l"});  // X10 clicks, the default encoding
    T().Screen.GotoCursor(7, 4);
    window_->OnReceiveTick();
    window_->OnReceiveTick();
    const QWidget* block = window_->Panel().CursorBlock();
    QCOMPARE(block->pos(), QPoint(6 * Cell().width(), 3 * Cell().height()));
    // The click lands on the last pixel column of the block itself. The report must name the
    // cursor's cell: column 7 as 39 = 0x27 and row 4 as 36 = 0x24, with no release in X10 mode.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      InWindow(block->pos() + QPoint(block->width() - 1, 0)));
    QCOMPARE(TakeSent(T()), std::string("\x1b[M\x20\x27\x24"));
  }

  void wheelBecomesCursorKeysAndIsHandled() {
    QVERIFY(Wheel(Panel(), 120, Qt::NoModifier));
    QVERIFY(Wheel(Panel(), -120, Qt::NoModifier));
    // The last two turns go to the window instead of the panel, so both must handle the wheel. The
    // turn of -240 still sends one key.
    QVERIFY(Wheel(*window_, 120, Qt::ShiftModifier));
    QVERIFY(Wheel(*window_, -240, Qt::ShiftModifier));
    QCOMPARE(TakeSent(T()), std::string("\x1b[A\x1b[B\x1b[D\x1b[C"));
  }

  // Qt turns a wheel turned with Alt held into a horizontal one.
  void altWheelTurnsUpAndDown() {
    // The turn arrives on the x axis with y at 0, yet must send up and down: Shift, not the axis,
    // selects left and right.
    QVERIFY(Wheel(Panel(), QPoint(120, 0), Qt::AltModifier));
    QVERIFY(Wheel(Panel(), QPoint(-120, 0), Qt::AltModifier));
    QCOMPARE(TakeSent(T()), std::string("\x1b[A\x1b[B"));
  }
};

}  // namespace vekta

// Supplies a main that creates the QApplication the widgets need and runs the private slots as
// tests, apart from init, cleanup and the data function.
QTEST_MAIN(vekta::QtInputTest)
#include "qt_input_test.moc"

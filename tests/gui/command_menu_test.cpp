// The command menu under the offscreen platform: its entries in order, its rules before each
// opening, and what the entries owned by the window do.
#include <QMenu>
#include <QtTest>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"

namespace vekta {

// Checks the command menu of a real window: the captions and their order, the entries shown or
// marked for the current state, and the effect of triggering them. Tests change the terminal state
// directly and then call OnCommandMenuAboutToShow(), which brings the menu in line with that
// state. Only the test for the right click and alt-M opens the menu itself. The window is rebuilt
// for each test, so no mark or link state carries over.
class CommandMenuTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;

  Terminal& T() { return window_->State(); }
  QMenu& Menu() { return window_->CommandMenu(); }
  QAction* Entry(MenuCommand command) { return FindEntry(&Menu(), command); }
  // The captions of a menu's entries in order, "-" for a separator.
  static QStringList Captions(const QMenu& menu) {
    QStringList captions;
    // Hidden actions are listed as well, which is why CONNECT and DISCONNECT can both be expected
    // although the link state shows one and hides the other.
    for (const QAction* action : menu.actions()) {
      captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return captions;
  }
  static QMenu* Submenu(QAction* entry) { return entry == nullptr ? nullptr : entry->menu(); }

 private slots:
  void init() { window_ = std::make_unique<MainWindow>(); }
  void cleanup() { window_.reset(); }

  void EntriesComeInTheirOrderWithSeparators() {
    QCOMPARE(Captions(Menu()),
             QStringList({"CONNECT", "DISCONNECT", "LOG to file", "STOP logging",
                          "select/copy text", "paste", "CANCEL paste", "-", "screen font",
                          "screen size", "font colour", "dimmable text", "palette editor", "-",
                          "clear/reset", "diagnostics", "about", "-", "exit"}));
    QCOMPARE(
        Captions(*Submenu(Entry(MenuCommand::FontColourMenu))),
        QStringList({"Red", "Green", "Yellow", "Blue", "Magenta", "Cyan", "WHITE", "swap B/W"}));
    QCOMPARE(Captions(*Submenu(Entry(MenuCommand::DimMenu))),
             QStringList({"enabled", "bright #1", "bright #2"}));
    QCOMPARE(Captions(*Submenu(Entry(MenuCommand::ClearResetMenu))),
             QStringList({"graphics layer", "text layer", "ring buffer", "RESET terminal"}));
    QCOMPARE(Captions(*Submenu(Entry(MenuCommand::DiagnosticsMenu))),
             QStringList({"off", "Rx Data -> console", "VT and Vekta codes"}));
    // With this set, Qt merges neighbouring separators and drops those at the ends, so hidden
    // entries leave no stray lines.
    QVERIFY(Menu().separatorsCollapsible());
  }

  void LinkEntriesFollowTheLink() {
    window_->OnCommandMenuAboutToShow();
    QVERIFY(Entry(MenuCommand::Connect)->isVisible());
    QVERIFY(!Entry(MenuCommand::Disconnect)->isVisible());
    // The state is set by hand, without opening a port, because the menu rule looks at the state
    // alone.
    T().Link.LinkState = kOnline;
    window_->OnCommandMenuAboutToShow();
    QVERIFY(!Entry(MenuCommand::Connect)->isVisible());
    QVERIFY(Entry(MenuCommand::Disconnect)->isVisible());
    // Put back so that cleanup() destroys a window that is offline, as it was built.
    T().Link.LinkState = kOffline;
  }

  void DiagnosticsIsOneRadioGroupFollowingTheMode() {
    const MenuCommand entries[] = {MenuCommand::DiagnosticsOff, MenuCommand::DiagnosticsRxData,
                                   MenuCommand::DiagnosticsCodes};
    // Gives one digit for each entry in the order of the array: "001" says that the last is
    // checked and also that the other two are not.
    auto checked = [&] {
      QString marks;
      for (MenuCommand entry : entries) marks += Entry(entry)->isChecked() ? '1' : '0';
      return marks;
    };
    QCOMPARE(checked(), QStringLiteral("100"));
    Entry(MenuCommand::DiagnosticsCodes)->trigger();
    QCOMPARE(T().Trace.Mode(), int(kDiagnosticsCodes));
    QCOMPARE(checked(), QStringLiteral("001"));
    T().Trace.SetMode(kDiagnosticsRxData);  // changed elsewhere (a reset, the end)
    window_->OnCommandMenuAboutToShow();
    QCOMPARE(checked(), QStringLiteral("010"));
  }

  void ClearResetEntriesClearWhatTheySay() {
    // Text, graphics and ring are all filled before the first clear, so a clear that reaches too
    // far shows up: the "t" must outlive the clearing of the graphics.
    T().ReceiveAll("text");
    T().Graphics.SetColour(1, 1, 0xFFFFFF);
    T().Graphics.Show();
    T().RxRing.Push('x');
    Entry(MenuCommand::ClearGraphics)->trigger();
    QVERIFY(!T().Graphics.Visible());
    QCOMPARE(T().Screen.MirrorAt(1, 1), ScreenCell('t'));
    Entry(MenuCommand::ClearRxRing)->trigger();
    QVERIFY(T().RxRing.Empty());
    Entry(MenuCommand::ClearText)->trigger();
    QCOMPARE(T().Screen.MirrorAt(1, 1), ScreenCell(' '));
    // Clearing the text does not home the cursor: after the four letters of "text" it stays in
    // column 5.
    QCOMPARE(T().Screen.CursorCol(), 5);
  }

  void OpensOnRightClickAndOnAltM() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The click goes to the native window, so Qt finds the widget under the point itself, as with
    // a real mouse.
    QTest::mouseClick(window_->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(50, 60));
    QTRY_VERIFY(Menu().isVisible());
    // Closed before the next try, or the following wait would pass on the popup that is still
    // open.
    Menu().hide();
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(Menu().isVisible());
    Menu().hide();
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::AltModifier | Qt::ShiftModifier);
    // There is no event to wait for when nothing should happen, so a short fixed wait gives a
    // wrong popup time to appear.
    QTest::qWait(50);
    QVERIFY(!Menu().isVisible());
  }

  void ExitEndsTheProgram() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    Entry(MenuCommand::Exit)->trigger();
    QVERIFY(!window_->isVisible());
    QVERIFY(T().Link.AppQuitting);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::CommandMenuTest)
#include "command_menu_test.moc"

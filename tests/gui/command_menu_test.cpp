// The command menu under the offscreen platform: its entries in order, its rules before each
// opening, and what the entries owned by the window do.
#include <QMenu>
#include <QtTest>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"

namespace vekta {

class CommandMenuTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;

  Terminal& T() { return window_->State(); }
  QMenu& Menu() { return window_->PopupMenu1(); }
  QAction* Entry(const char* name) { return FindEntry(&Menu(), name); }
  // The captions of a menu's entries in order, "-" for a separator.
  static QStringList Captions(const QMenu& menu) {
    QStringList captions;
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
    QCOMPARE(Captions(Menu()), QStringList({"CONNECT", "DISCONNECT", "-", "-", "clear/reset",
                                            "diagnostics", "-", "exit"}));
    QCOMPARE(Captions(*Submenu(Entry("MenuItem9"))),
             QStringList({"graphics layer", "text layer", "ring buffer"}));
    QCOMPARE(Captions(*Submenu(Entry("MenuItem10"))),
             QStringList({"off", "Rx Data -> console", "VT and Vekta codes"}));
    QVERIFY(Menu().separatorsCollapsible());
  }

  void LinkEntriesFollowTheLink() {
    window_->PopupMenu1Popup();
    QVERIFY(Entry("MenuItem1A")->isVisible());
    QVERIFY(!Entry("MenuItem1B")->isVisible());
    T().Shared.LinkState = kOnline;
    window_->PopupMenu1Popup();
    QVERIFY(!Entry("MenuItem1A")->isVisible());
    QVERIFY(Entry("MenuItem1B")->isVisible());
    T().Shared.LinkState = kOffline;
  }

  void DiagnosticsIsOneRadioGroupFollowingTheMode() {
    const char* const entries[] = {"MenuItem10A", "MenuItem10B", "MenuItem10C"};
    auto checked = [&] {
      QString marks;
      for (const char* entry : entries) marks += Entry(entry)->isChecked() ? '1' : '0';
      return marks;
    };
    QCOMPARE(checked(), QStringLiteral("100"));
    Entry("MenuItem10C")->trigger();
    QCOMPARE(T().Shared.DiagnosticsMode.load(), int(kDiagnosticsCodes));
    QCOMPARE(checked(), QStringLiteral("001"));
    T().Shared.DiagnosticsMode = kDiagnosticsRxData;  // changed elsewhere (a reset, the end)
    window_->PopupMenu1Popup();
    QCOMPARE(checked(), QStringLiteral("010"));
  }

  void ClearResetEntriesClearWhatTheySay() {
    T().ReceiveAll("text");
    T().Graphics.SetColour(1, 1, 0xFFFFFF);
    T().Graphics.Show();
    T().RxRing.Push('x');
    Entry("MenuItem9A")->trigger();
    QVERIFY(!T().Graphics.Visible());
    QCOMPARE(T().Screen.MirrorAt(1, 1), ScreenCell('t'));
    Entry("MenuItem9C")->trigger();
    QVERIFY(T().RxRing.Empty());
    Entry("MenuItem9B")->trigger();
    QCOMPARE(T().Screen.MirrorAt(1, 1), ScreenCell(' '));
    QCOMPARE(T().Screen.CursorCol(), 5);
  }

  void OpensOnRightClickAndOnAltM() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTest::mouseClick(window_->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(50, 60));
    QTRY_VERIFY(Menu().isVisible());
    Menu().hide();
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(Menu().isVisible());
    Menu().hide();
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::AltModifier | Qt::ShiftModifier);
    QTest::qWait(50);
    QVERIFY(!Menu().isVisible());
  }

  void ExitEndsTheProgram() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    Entry("MenuItem12")->trigger();
    QVERIFY(!window_->isVisible());
    QVERIFY(T().Shared.AppQuitting);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::CommandMenuTest)
#include "command_menu_test.moc"

// The geometry change and the reset in the window under the offscreen platform: window, frame,
// pictures, cursor block and the "?" reply agree on the new size; the reset is reached from the
// menu and by alt-R.
#include <QSpinBox>
#include <QtTest>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/status_strip.h"
#include "app/qt/terminal_panel.h"
#include "tests/support/fakes.h"
#include "tests/support/fresh_settings.h"

namespace vekta {

// Changes the font, the cell and the number of columns and rows in a shown window, and checks that
// its parts agree on the result and that the terminal was reset. Bytes reach the terminal through
// Receive(), which fills the ring and runs one receive tick, so no port is needed. ChangeTo()
// calls the window directly, while later tests go through the menu with the dialogs' modal runs
// replaced by lambdas. Other tests cover when a change is refused and how a reset is asked for.
class GeometryChangeTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;

  Terminal& T() { return window_->State(); }
  void Receive(const std::string& bytes) {
    for (const char c : bytes) T().RxRing.Push(static_cast<uint8_t>(c));
    T().Window.LastIdleTime = T().Now();
    window_->OnReceiveTick();
  }
  // The cell "#" measures in the window's font, without adjustments.
  QSize HashCell() {
    const FontChoice font = window_->CurrentFontChoice();
    return {T().Screen.CellWidth() - font.ExtraWidth, T().Screen.CellHeight() - font.ExtraHeight};
  }
  // Asks for the graphics layer's size as the board does, online.
  std::string LayerSizeReply() {
    T().Link.LinkState = kOnline;
    // Empties what was sent before, so that the text returned at the end is the reply alone.
    testing::TakeSent(T());
    Receive("\x10?\r\n");
    T().Link.LinkState = kOffline;
    return testing::TakeSent(T());
  }
  void ChangeTo(int cols, int rows, int cellWidth, int cellHeight) {
    FontChoice font = window_->CurrentFontChoice();
    const QSize hash = HashCell();
    // The wanted cell is reached through the extras: with a "#" 10 wide, a cell of 8 needs an
    // extra width of -2.
    font.ExtraWidth = cellWidth - hash.width();
    font.ExtraHeight = cellHeight - hash.height();
    QVERIFY(window_->ChangeGeometry(font));
    // Read only after the font change, so that it describes the new cell. The failing checks in
    // this helper return from the helper, not from the test that called it.
    SizeChoice size = window_->CurrentSizeChoice();
    size.Cols = cols;
    size.Rows = rows;
    QVERIFY(window_->ChangeGeometry(size));
  }

 private slots:
  void init() {
    testing::StartWithoutSettings();
    window_ = std::make_unique<MainWindow>();
    window_->show();
  }
  void cleanup() { window_.reset(); }

  void EverythingTakesTheNewSize_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::newRow("smallest") << 40 << 16 << 8 << 16;
    QTest::newRow("largest") << 160 << 60 << 10 << 19;
    // A width of 7 or 5 is less than the font dialog accepts, but the window takes it when called
    // directly.
    QTest::newRow("odd cells") << 81 << 25 << 7 << 13;
    QTest::newRow("wide cells") << 100 << 30 << 9 << 17;
    QTest::newRow("narrow odd") << 133 << 47 << 5 << 11;
  }
  void EverythingTakesTheNewSize() {
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    // The graphics layer and the text are both used before the change. Otherwise the checks below
    // for a hidden layer, a zero at (3, 3) and an empty first row would prove nothing.
    Receive("\x10P 3 3\r\ntext");
    ChangeTo(cols, rows, cellWidth, cellHeight);
    const int width = cols * cellWidth, height = rows * cellHeight;
    const Terminal& t = T();
    QCOMPARE(t.Screen.Geometry(), (ScreenGeometry{cols, rows, cellWidth, cellHeight}));
    QCOMPARE(t.TextPixels.Width(), width);
    QCOMPARE(t.TextPixels.Height(), height);
    QCOMPARE(t.Graphics.Width(), width);
    QCOMPARE(t.Graphics.Height(), height);
    QCOMPARE(window_->Panel().size(), QSize(width, height));
    const QWidget* frame = window_->findChild<QWidget*>(QStringLiteral("frame"));
    // The frame adds 4 pixels on each side: 40 columns of 8 give a panel 320 wide and a frame of
    // 328.
    QCOMPARE(frame->size(), QSize(width + 8, height + 8));
    QCOMPARE(window_->Panel().geometry().topLeft(), frame->geometry().topLeft() + QPoint(4, 4));
    // bottom() of a QRect is the last line inside it, hence the 1 added to get the height.
    QCOMPARE(window_->size(), QSize(width + 8, frame->geometry().bottom() + 1));
    // Equal minimum and maximum sizes keep the user from resizing the window. Both have to move
    // with the geometry, or the old limits would hold the window at its former size.
    QCOMPARE(window_->minimumSize(), window_->size());
    QCOMPARE(window_->maximumSize(), window_->size());
    QCOMPARE(window_->Panel().CursorBlock()->geometry(), QRect(0, 0, cellWidth, cellHeight));
    QVERIFY(!t.Graphics.Visible());
    QCOMPARE(t.Graphics.ColourAt(3, 3), 0u);
    QCOMPARE(T().Screen.MirrorRowText(1), std::string());
    // For the smallest row the reply is "320, 256" and a carriage return, from 40 * 8 and 16 * 16.
    QCOMPARE(LayerSizeReply(), std::to_string(width) + ", " + std::to_string(height) + "\r");
  }

  // The status line does not follow the geometry.
  void TheStatusLineStays() {
    const QRect before = window_->Status().Bar()->geometry();
    ChangeTo(40, 16, 8, 16);
    QCOMPARE(window_->Status().Bar()->geometry(), before);
  }

  void TheFontChoiceComesBackAsItWasGiven() {
    FontChoice font = window_->CurrentFontChoice();
    font.TextOffsetX = 2;
    // The window hands the offset back as given although centring is switched on for the same
    // direction.
    font.TextOffsetY = -1;
    font.CentreGlyphY = true;
    font.SlashedZero = true;
    QVERIFY(window_->ChangeGeometry(font));
    const FontChoice now = window_->CurrentFontChoice();
    QCOMPARE(now.TextOffsetX, 2);
    QCOMPARE(now.TextOffsetY, -1);
    QVERIFY(now.CentreGlyphY);
    QVERIFY(now.SlashedZero);
    QVERIFY(T().Glyphs.SlashedZero());
  }

  // The room is what the monitor's work area leaves beside the window's own overhead.
  void TheRoomFitsTheWorkArea() {
    const TextRoom room = window_->MeasureRoom();
    const QRect area = window_->screen()->availableGeometry();
    // The part of the window's width that is not text, here taken from the live window and not
    // from a constant.
    const int overheadX = window_->width() - window_->Panel().width();
    QVERIFY(room.MaxTextWidth <= area.width() - overheadX);
    // Whole pixels only: a text width of 790 for 80 columns would allow cells of 9, and the
    // remaining 70 pixels stay unused.
    QCOMPARE(room.MaxCellWidth, room.MaxTextWidth / T().Screen.Cols());
    QCOMPARE(window_->CurrentSizeChoice().MaxTextHeight, room.MaxTextHeight);
    QCOMPARE(window_->CurrentFontChoice().MaxCellHeight, room.MaxCellHeight);
  }

  void TimersRunAgainAfterTheChange() {
    // Activation starts the timers. The change must leave them running, or nothing would be
    // received afterwards.
    window_->OnApplicationActivated();
    QVERIFY(window_->TimersRunning());
    ChangeTo(90, 30, 8, 16);
    QVERIFY(window_->TimersRunning());
  }

  // A paste would be cut short by the reset that ends the change: it is refused instead.
  void RefusedWhileAPasteRuns() {
    T().Link.LinkState = kOnline;
    T().Paste.Start(std::string(500, 'x'));
    Receive("kept");
    SizeChoice size = window_->CurrentSizeChoice();
    size.Cols = 100;
    QVERIFY(!window_->ChangeGeometry(size));
    // Even the current font, unchanged, is refused while the paste runs.
    QVERIFY(!window_->ChangeGeometry(window_->CurrentFontChoice()));
    QCOMPARE(T().Screen.Cols(), 80);
    // The refusal must leave no half-done change: the columns, the paste and the text are as
    // before, and a notice tells the user why nothing happened.
    QVERIFY(T().Transfers.Paste.Running());
    QCOMPARE(T().Screen.MirrorRowText(1), std::string("kept"));
    QVERIFY(window_->Notice().isVisibleTo(window_.get()));
    // The paste is ended and the link set offline before cleanup() destroys the window.
    T().Paste.Cancel();
    T().Link.LinkState = kOffline;
  }

  void RefusedWhileATransferOwnsTheLink() {
    // The flag alone stands for the transfer. The same call succeeds once it is cleared, so
    // nothing else caused the refusal.
    T().Transfers.XmodemLoad = true;
    QVERIFY(!window_->ChangeGeometry(window_->CurrentSizeChoice()));
    T().Transfers.XmodemLoad = false;
    QVERIFY(window_->ChangeGeometry(window_->CurrentSizeChoice()));
  }

  // The dialog's runner answers it the way a user would, while the window counts as showing a
  // modal dialog.
  void ScreenSizeEntryAppliesWhatTheDialogConfirms_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("expectedCols");
    QTest::addColumn<QString>("row1");
    QTest::newRow("changed") << 90 << 90 << QString();
    // Confirming the size already in force must not reset the terminal, so the received text is
    // still there.
    QTest::newRow("unchanged: no reset") << 80 << 80 << QStringLiteral("kept");
  }
  void ScreenSizeEntryAppliesWhatTheDialogConfirms() {
    QFETCH(int, cols);
    QFETCH(int, expectedCols);
    QFETCH(QString, row1);
    ChangeTo(80, 24, 8, 16);  // the offscreen screen is too small for wider cells
    Receive("kept");
    bool modal = false;
    window_->RunScreenSizeDialog = [&](ScreenSizeDialog& dialog) {
      modal = T().Window.ModalDialogOpen;
      // A refusal here is a failure. QFAIL returns only from this lambda, but the test is recorded
      // as failed.
      dialog.ShowRefusal = [](const std::string& text) { QFAIL(text.c_str()); };
      dialog.findChild<QSpinBox*>("columnsBox")->setValue(cols);
      dialog.OnOk();
      // The runner returns what a modal run of the dialog would, and the window applies the size
      // only if that is an acceptance.
      return dialog.result();
    };
    FindEntry(&window_->CommandMenu(), MenuCommand::ScreenSize)->trigger();
    QVERIFY(modal);
    QVERIFY(!T().Window.ModalDialogOpen);
    QCOMPARE(T().Screen.Cols(), expectedCols);
    QCOMPARE(QString::fromStdString(T().Screen.MirrorRowText(1)), row1);
  }

  // The offscreen screen is small: a narrower cell keeps 80 columns within it.
  void ScreenFontEntryAppliesTheFontAndResets() {
    Receive("gone");
    const int hashWidth = HashCell().width();
    window_->RunFontDialog = [&](FontDialog& dialog) {
      dialog.ShowRefusal = [](const std::string& text) { QFAIL(text.c_str()); };
      dialog.show();
      // QTRY_VERIFY contains a plain return, which cannot stand in a lambda that returns an int,
      // so it gets a lambda of its own without a result.
      [&] { QTRY_VERIFY(!dialog.Listing()); }();
      // The box holds the difference to the measured cell: with a "#" 10 wide, -2 leads to a cell
      // of 8.
      dialog.findChild<QSpinBox*>("widthAdjust")->setValue(8 - hashWidth);
      dialog.OnOk();
      return dialog.result();
    };
    FindEntry(&window_->CommandMenu(), MenuCommand::ScreenFont)->trigger();
    QCOMPARE(T().Screen.CellWidth(), 8);
    QCOMPARE(T().Screen.MirrorRowText(1), std::string());
  }

  void CancelledDialogsChangeNothing() {
    Receive("kept");
    window_->RunScreenSizeDialog = [](ScreenSizeDialog& dialog) {
      // The box is changed before the rejection, so the test shows that an edited value is dropped
      // and not merely that nothing was entered.
      dialog.findChild<QSpinBox*>("columnsBox")->setValue(120);
      return int(QDialog::Rejected);
    };
    window_->RunFontDialog = [](FontDialog&) { return int(QDialog::Rejected); };
    FindEntry(&window_->CommandMenu(), MenuCommand::ScreenSize)->trigger();
    FindEntry(&window_->CommandMenu(), MenuCommand::ScreenFont)->trigger();
    QCOMPARE(T().Screen.Cols(), 80);
    QCOMPARE(T().Screen.MirrorRowText(1), std::string("kept"));
  }

  void MenuEntryResets() {
    // The sequence switches insert mode on and the text moves the cursor to column 6, so the three
    // checks below each have something to undo.
    Receive("\x1b[4hhello");
    FindEntry(&window_->CommandMenu(), MenuCommand::ResetTerminal)->trigger();
    QCOMPARE(T().Screen.MirrorRowText(1), std::string());
    QVERIFY(!T().Screen.InsertMode);
    QCOMPARE(T().Screen.CursorCol(), 1);
  }

  void AltRResetsOnRelease() {
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Shown, the window was activated: the start hint is up and the cursor waits below it.
    Receive("\x1b[H\x1b[?25lhello");
    // The press alone must leave the text standing; the reset comes with the release. The
    // sequences before it home the cursor and hide it, so its return shows the reset as well.
    QTest::keyPress(window_.get(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(T().Screen.MirrorRowText(1), std::string("hello"));
    QTest::keyRelease(window_.get(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(T().Screen.MirrorRowText(1), std::string());
    QVERIFY(T().Screen.CursorVisible);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::GeometryChangeTest)
#include "geometry_change_test.moc"

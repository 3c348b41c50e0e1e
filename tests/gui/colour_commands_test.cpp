// The colour entries of the command menu and the palette editor under the offscreen platform.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"
#include "screen/colour_choice.h"
#include "tests/support/fresh_settings.h"

namespace vekta {
namespace {

// Checks the colour entries of the command menu through a whole window, and the palette editor
// both behind its menu entry and on its own. Palette colours keep red in the low byte and blue in
// the high one, so they pass through Rgb() before being compared with Qt's colours. The menu tests
// follow a colour from the triggered action to the screen's palette and on to the frame. The
// editor's modal run is replaced by a lambda that works its controls and returns the dialog
// result.
QColor Rgb(PaletteColour colour) {
  return QColor::fromRgb(PixelOf(colour));
}

// Reads the colour assigned to the widget, not a painted pixel, so it also works on an editor that
// was not shown.
QColor Background(const QWidget& widget) {
  return widget.palette().color(widget.backgroundRole());
}

}  // namespace

class ColourCommandsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;

  Terminal& T() { return window_->State(); }
  QAction* Entry(MenuCommand command) { return FindEntry(&window_->CommandMenu(), command); }
  QWidget& Frame() { return *window_->findChild<QWidget*>(QStringLiteral("frame")); }

 private slots:
  void init() {
    // This has to come before the window is built, because the tests count on the default colours
    // and menu marks at the start.
    testing::StartWithoutSettings();
    window_ = std::make_unique<MainWindow>();
  }
  void cleanup() { window_.reset(); }

  void TheThreeRadioGroupsAreIndependent() {
    QVERIFY(Entry(MenuCommand::FontColourWhite)->isChecked());
    QVERIFY(Entry(MenuCommand::DimEnabled)->isChecked());
    // One entry is triggered in each of two groups and none in the third, so a group that wrongly
    // shared its marks would lose its own here.
    Entry(MenuCommand::FontColourSwap)->trigger();
    Entry(MenuCommand::DimBright2)->trigger();
    window_->OnCommandMenuAboutToShow();
    QVERIFY(Entry(MenuCommand::FontColourSwap)->isChecked());
    QVERIFY(!Entry(MenuCommand::FontColourWhite)->isChecked());
    QVERIFY(Entry(MenuCommand::DimBright2)->isChecked());
    QVERIFY(!Entry(MenuCommand::DimEnabled)->isChecked());
    QVERIFY(Entry(MenuCommand::DiagnosticsOff)->isChecked());
    QCOMPARE(T().Screen.DimMode, 2);
  }

  // Only the frame changes at once; what is on the screen keeps the colours it was drawn in.
  void ASwapRecoloursTheFrameButNotTheText() {
    T().Screen.PutString("A");
    // The last pixel column of the first cell, in its top line, samples the ground beside the "A".
    // It is read before the swap to have something to compare with.
    const uint32_t ground = T().TextPixels.PixelAt(T().Screen.CellWidth() - 1, 0);
    QCOMPARE(Background(Frame()), Rgb(0x000000));

    Entry(MenuCommand::FontColourSwap)->trigger();
    QCOMPARE(T().Screen.Palette[0], 0xFFFFFFu);
    QCOMPARE(Background(Frame()), Rgb(0xFFFFFF));
    QCOMPARE(T().TextPixels.PixelAt(T().Screen.CellWidth() - 1, 0), ground);

    // Choosing a plain colour also ends the swap: the whole palette is the default again, and cyan
    // is entry 6 as the text colour.
    Entry(MenuCommand::FontColourCyan)->trigger();
    QCOMPARE(T().Screen.Palette, DefaultPalette);
    QCOMPARE(T().Screen.DefaultFg, 6);
    QCOMPARE(Background(Frame()), Rgb(0x000000));
  }

  // With the swap in force the editor shows the user's black, and saving it unchanged keeps
  // the swapped white.
  void TheEditorShowsTheColoursBeforeTheSwap() {
    Entry(MenuCommand::FontColourSwap)->trigger();
    // Starts at a value other than the expected black, so the test fails if the editor is not run
    // at all.
    PaletteColour shown = 1;
    bool modal = false;
    window_->RunPaletteEditor = [&](PaletteEditor& editor) {
      shown = editor.Colours()[0];
      modal = T().Window.ModalDialogOpen;
      return int{QDialog::Accepted};
    };
    Entry(MenuCommand::PaletteEditor)->trigger();
    QCOMPARE(shown, 0x000000u);
    QVERIFY(modal);
    // The editor was handed black for entry 0, yet after an unchanged save the palette in force
    // still holds the swapped white.
    QCOMPARE(T().Screen.Palette[0], 0xFFFFFFu);
    QVERIFY(!T().Window.ModalDialogOpen);
  }

  void SaveTakesTheEditedColoursAndCancelDropsThem() {
    // Cancel comes first, while entry 0 is still black. After a save the palette would hold
    // 0x400000 and the check for black would fail.
    for (const bool save : {false, true}) {
      window_->RunPaletteEditor = [&](PaletteEditor& editor) {
        QTest::mouseClick(editor.EntryLabel(0), Qt::LeftButton);
        // Blue is the high byte, so 0x40 here turns 0x000000 into 0x400000.
        editor.findChild<QSpinBox*>(QStringLiteral("blueControl"))->setValue(0x40);
        return int{save ? QDialog::Accepted : QDialog::Rejected};
      };
      window_->OnPaletteEditorCommand();
      QCOMPARE(T().Screen.Palette[0], save ? 0x400000u : 0x000000u);
      QCOMPARE(Background(Frame()), Rgb(T().Screen.Palette[0]));
    }
  }

  void LabelsTakeTheirColourWithTextThatContrasts() {
    PaletteEditor editor(DefaultPalette);
    auto textOf = [&](int entry) {
      return editor.EntryLabel(entry)->palette().color(QPalette::WindowText);
    };
    QCOMPARE(textOf(4), QColor(Qt::white));  // dark blue
    QCOMPARE(textOf(7), QColor(Qt::black));  // silver
    QCOMPARE(Background(*editor.EntryLabel(4)), Rgb(0x800000));
    QCOMPARE(editor.EntryLabel(9)->text(), QStringLiteral("Red"));
  }

  void TheColourControlsActOnTheClickedEntry() {
    PaletteEditor editor(DefaultPalette);
    QVERIFY(editor.EntryLabel(0)->font().bold());
    QTest::mouseClick(editor.EntryLabel(12), Qt::LeftButton);
    QVERIFY(editor.EntryLabel(12)->font().bold());
    QVERIFY(!editor.EntryLabel(0)->font().bold());
    auto* red = editor.findChild<QSpinBox*>(QStringLiteral("redControl"));
    auto* blue = editor.findChild<QSpinBox*>(QStringLiteral("blueControl"));
    QCOMPARE(blue->value(), 0xFF);  // 0xFF0000 is bright blue
    red->setValue(0x11);
    // Only the low byte changes: 0xFF0000 with red 0x11 becomes 0xFF0011.
    QCOMPARE(editor.Colours()[12], 0xFF0011u);
    QCOMPARE(Background(*editor.EntryLabel(12)), Rgb(0xFF0011));
    QCOMPARE(editor.Colours()[0], 0x000000u);
  }

  void ResetsUseTheBuiltInColoursOrRandomOnesWithCtrl() {
    PaletteTable grey;
    // A uniform grey outside the reset entry shows whether a reset touched more than it should.
    grey.fill(0x404040);
    PaletteEditor editor(grey);
    bool ctrl = false;
    // The lambda reads the local flag by reference, so setting ctrl later reaches the editor
    // without assigning the hook again.
    editor.CtrlHeld = [&] { return ctrl; };
    editor.RandomColour = [] { return 0x123456u; };
    QTest::mouseClick(editor.EntryLabel(5), Qt::LeftButton);
    editor.findChild<QPushButton*>(QStringLiteral("resetOneButton"))->click();
    QCOMPARE(editor.Colours()[5], DefaultPalette[5]);
    QCOMPARE(editor.Colours()[6], 0x404040u);
    // The controls must follow a reset too, or the spin boxes would show the old grey 0x40.
    QCOMPARE(editor.findChild<QSpinBox*>(QStringLiteral("redControl"))->value(), 0x80);

    ctrl = true;
    editor.findChild<QPushButton*>(QStringLiteral("resetAllButton"))->click();
    for (PaletteColour colour : editor.Colours()) QCOMPARE(colour, 0x123456u);
    QVERIFY(editor.EntryLabel(5)->font().bold());
    // Resetting all entries keeps entry 5 selected, and its new colour 0x123456 splits into blue
    // 0x12, green 0x34 and red 0x56.
    QCOMPARE(editor.findChild<QSpinBox*>(QStringLiteral("greenControl"))->value(), 0x34);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::ColourCommandsTest)
#include "colour_commands_test.moc"

// The font dialog under the offscreen platform, with the fonts fontconfig offers there (the
// DejaVu families: one monospaced, the others proportional).
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "app/qt/font_dialog.h"

namespace vekta {

// Drives the font dialog on its own, without a window or terminal, and checks its list of fonts,
// the limits on the cell, the preview and the choice it hands back. A test passes a starting
// choice to Open(), which waits until the fonts are listed, then finds controls by object name and
// works them. Refusals are collected as text instead of being shown. The glyph table is shared
// with the dialog by reference and outlives it, so init() has to clear what an earlier test left
// there.
class FontDialogTest : public QObject {
  Q_OBJECT

 private:
  static constexpr const char* kMono = "DejaVu Sans Mono";
  // Compared as a whole with the collected refusals, so the blanks and carriage returns count as
  // well.
  const std::string tooNarrow_ = "\r      Minimum Cell Width is 8 pixels      \r";
  const std::string tooLarge_ = "\r      Cell Size is too Large for Monitor      \r";
  GlyphTable glyphs_;
  int glyphChanges_ = 0;
  std::unique_ptr<FontDialog> dialog_;
  std::vector<std::string> refusals_;

  // 16 pixels: "#" measures 10 x 19 in DejaVu Sans Mono. Room for 23 x 42 cells.
  static FontChoice Choice(const char* name) {
    // The sign tells the unit: a positive height with a negative size means pixels, a negative
    // height with a positive size means points. The last two values are the widest and highest
    // cell allowed.
    return {name, 16, -12, 0, 0, 0, 0, false, false, false, 23, 42};
  }
  void Open(const FontChoice& choice) {
    dialog_ = std::make_unique<FontDialog>(choice, glyphs_, [this] { ++glyphChanges_; });
    // Replaced before the dialog is shown, so a refusal is recorded and the test does not stop at
    // a message.
    dialog_->ShowRefusal = [this](const std::string& text) { refusals_.push_back(text); };
    dialog_->show();
    // Fonts are listed while events are processed, so the controls are used only once this is
    // over. On a timeout the macro returns from Open() alone, and the calling test runs on with
    // the failure recorded.
    QTRY_VERIFY(!dialog_->Listing());
  }
  template <class Control>
  Control* Find(const char* name) {
    // The type must fit the control as well as the name, because findChild gives null when either
    // does not match.
    return dialog_->findChild<Control*>(name);
  }
  QSpinBox* Spin(const char* name) { return Find<QSpinBox>(name); }
  QString Text(const char* label) { return Find<QLabel>(label)->text(); }
  QStringList Listed() {
    QStringList names;
    const QListWidget* list = Find<QListWidget>("fontList");
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }
  QString Selected() {
    const QListWidgetItem* item = Find<QListWidget>("fontList")->currentItem();
    // An empty string means that no font is selected.
    return item ? item->text() : QString();
  }
  QColor Background(const char* label) {
    return Find<QLabel>(label)->palette().color(QPalette::Window);
  }
  QImage Preview() { return Find<QLabel>("previewImage")->pixmap().toImage(); }
  void Ok() { Find<QPushButton>("okButton")->click(); }

 private slots:
  void init() {
    glyphs_.SetSlashedZero(false);
    glyphChanges_ = 0;
    refusals_.clear();
  }
  void cleanup() { dialog_.reset(); }

  void ListsMonospacedFontsAndTheCurrentOneWhateverItIs() {
    // The lower-case name must still find "DejaVu Sans". That font is proportional and is listed
    // only because it is the current one, while DejaVu Serif stays out.
    Open(Choice("dejavu sans"));
    QVERIFY(Listed().contains(kMono));
    QVERIFY(!Listed().contains("DejaVu Serif"));
    QCOMPARE(Selected(), QStringLiteral("DejaVu Sans"));
    QVERIFY(Find<QCheckBox>("showAllFonts")->isEnabled());
    QVERIFY(Find<QWidget>("previewPanel")->isVisibleTo(dialog_.get()));
    QCOMPARE(Text("widthLimit"), QStringLiteral("  (8 - 23)  "));
    QCOMPARE(Text("heightLimit"), QStringLiteral("  (max 42)  "));
  }

  void ShowingAllFontsAppendsTheRest() {
    Open(Choice(kMono));
    const int before = int(Listed().size());
    Find<QCheckBox>("showAllFonts")->setChecked(true);
    QVERIFY(Find<QCheckBox>("showAllFonts")->isHidden());
    // Ticking the box starts a second listing, which has to end before the list is read.
    QTRY_VERIFY(!dialog_->Listing());
    QVERIFY(Listed().contains("DejaVu Serif"));
    // removeDuplicates() returns how many names it removed, so zero means that the fonts already
    // listed were not appended again.
    QCOMPARE(Listed().removeDuplicates(), 0);
    QVERIFY(Listed().size() > before);
    QCOMPARE(Selected(), QString(kMono));
  }

  void AMissingFontLeavesNothingSelected() {
    Open(Choice("No Such Font Anywhere"));
    QCOMPARE(Selected(), QString());
    QCOMPARE(Background("cellLabel"), QColor(Qt::yellow));
    QVERIFY(!Find<QWidget>("previewPanel")->isVisibleTo(dialog_.get()));
    QVERIFY(!Spin("widthAdjust")->isEnabled());
    Ok();
    QCOMPARE(refusals_, std::vector<std::string>{"\r      No Font has been Selected      \r"});
    QVERIFY(dialog_->isVisible());
  }

  void ShrinkingTheWidthToNothingLeavesOnePixel() {
    Open(Choice(kMono));
    // The cell of "#" is 10 wide, so -39 would give -29. The dialog stops at 1, marks the limit
    // red and refuses on OK because 1 is below 8.
    Spin("widthAdjust")->setValue(-39);
    QCOMPARE(Text("cellLabel"), QStringLiteral("  width = 1    x    height = 19  "));
    QCOMPARE(Background("widthLimit"), QColor(Qt::red));
    Ok();
    QCOMPARE(refusals_, std::vector<std::string>{tooNarrow_});
    QVERIFY(dialog_->isVisible());
  }

  void TheCellMustFitTheLimits_data() {
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<int>("extraHeight");
    QTest::addColumn<QString>("refusal");
    // The extras are added to the 10 x 19 cell. The limits themselves pass: 10 - 2 = 8, 10 + 13 =
    // 23 and 19 + 23 = 42. One step further is refused: 7, 24 and 43.
    QTest::newRow("exactly 8 wide") << -2 << 0 << QString();
    QTest::newRow("exactly the widest") << 13 << 0 << QString();
    QTest::newRow("exactly the highest") << 0 << 23 << QString();
    QTest::newRow("7 wide") << -3 << 0 << QString::fromStdString(tooNarrow_);
    QTest::newRow("one too wide") << 14 << 0 << QString::fromStdString(tooLarge_);
    QTest::newRow("one too high") << 0 << 24 << QString::fromStdString(tooLarge_);
  }
  void TheCellMustFitTheLimits() {
    QFETCH(int, extraWidth);
    QFETCH(int, extraHeight);
    QFETCH(QString, refusal);
    Open(Choice(kMono));
    Spin("widthAdjust")->setValue(extraWidth);
    Spin("heightAdjust")->setValue(extraHeight);
    Ok();
    // An empty refusal marks a row where OK must accept.
    if (refusal.isEmpty()) {
      QVERIFY(refusals_.empty());
      QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    } else {
      QCOMPARE(refusals_, std::vector<std::string>{refusal.toStdString()});
    }
  }

  void OkHandsBackWhatTheControlsShow() {
    Open(Choice(kMono));
    Spin("heightAdjust")->setValue(2);
    Spin("offsetXAdjust")->setValue(3);
    Find<QCheckBox>("centreY")->setChecked(true);
    Find<QCheckBox>("slashedZero")->setChecked(true);
    Ok();
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    const FontChoice& choice = dialog_->Choice();
    QCOMPARE(QString::fromStdString(choice.FontName), QString(kMono));
    QCOMPARE(choice.Height, 16);
    QVERIFY(choice.Size < 0);
    QCOMPARE(choice.ExtraHeight, 2);
    QCOMPARE(choice.TextOffsetX, 3);
    // Only the vertical box was ticked, so the horizontal offset of 3 survives and its centring
    // stays off.
    QVERIFY(!choice.CentreGlyphX);
    QVERIFY(choice.CentreGlyphY);
    QVERIFY(choice.SlashedZero);
  }

  void TheUnitButtonConverts() {
    FontChoice points = Choice(kMono);
    points.Height = -16;
    points.Size = 12;
    Open(points);
    QPushButton* unit = Find<QPushButton>("unitButton");
    QCOMPARE(unit->text(), QStringLiteral("points"));
    QCOMPARE(Spin("fontSize")->value(), 12);
    unit->click();
    QCOMPARE(unit->text(), QStringLiteral("pixels"));
    // The expected value is computed from the screen's own resolution, since the pixel size of 12
    // points depends on it.
    QCOMPARE(Spin("fontSize")->value(), PointsToPixels(12, ScreenDpi()));
    QVERIFY(Text("fontLabel").contains(QStringLiteral("px  (12 pt)")));
    // Going back must give exactly 12 again, without a rounding error from the trip through whole
    // pixels.
    unit->click();
    QCOMPARE(unit->text(), QStringLiteral("points"));
    QCOMPARE(Spin("fontSize")->value(), 12);
  }

  void CentringZeroesAndLocksTheOffset() {
    Open(Choice(kMono));
    // Set to something other than zero first, so that the reset by centring can be seen.
    Spin("offsetXAdjust")->setValue(3);
    Find<QCheckBox>("centreX")->setChecked(true);
    QCOMPARE(Spin("offsetXAdjust")->value(), 0);
    QVERIFY(Spin("offsetXAdjust")->isReadOnly());
    QVERIFY(!Spin("offsetYAdjust")->isReadOnly());
  }

  // Cancel does not undo it: the terminal keeps the glyph until the program ends.
  void SlashedZeroReachesTheTerminalAtOnce() {
    Open(Choice(kMono));
    // Taken after opening and compared only for a rise, so calls made while the dialog opens do
    // not matter.
    const int before = glyphChanges_;
    Find<QCheckBox>("slashedZero")->setChecked(true);
    QVERIFY(glyphs_.SlashedZero());
    QVERIFY(glyphChanges_ > before);
    Find<QPushButton>("cancelButton")->click();
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(glyphs_.SlashedZero());
    // The shared table keeps the new glyph, but the choice of a cancelled dialog is still the one
    // it was opened with.
    QVERIFY(!dialog_->Choice().SlashedZero);
  }

  // Codes 32..255 in 7 rows of 32 cells of 10 x 19, one-pixel red lines around them.
  void ThePreviewGridShowsEveryCodeInAlternatingCells() {
    Open(Choice(kMono));
    const QImage grid = Preview();
    // 32 cells of 10 need 33 lines, giving 353 pixels across. 7 rows of 19 need 8 lines, giving
    // 141 down.
    QCOMPARE(grid.size(), QSize(32 * 10 + 33, 7 * 19 + 8));
    const QRgb red = qRgb(255, 0, 0), aqua = qRgb(0, 255, 255), yellow = qRgb(255, 255, 0);
    QCOMPARE(grid.pixel(0, 0), red);
    // The first cell fills x 1 to 10 and y 1 to 19, so the next lines lie at x 11 and y 20.
    QCOMPARE(grid.pixel(11, 5), red);
    QCOMPARE(grid.pixel(5, 20), red);
    QCOMPARE(grid.pixel(1, 1), aqua);    // the space, code 32
    QCOMPARE(grid.pixel(10, 19), aqua);  // its far corner
    QCOMPARE(grid.pixel(12, 1), yellow);
    QCOMPARE(grid.pixel(1, 21), yellow);  // code 64 starts the second row
    // Code 48, the digit zero, changes with "/ zero": the grid draws through the glyph table.
    const QRect zero(16 * 11 + 1, 1, 10, 19);
    Find<QCheckBox>("slashedZero")->setChecked(true);
    QVERIFY(Preview().copy(zero) != grid.copy(zero));
    // The neighbour one cell to the right, code 49, must not change with it.
    QCOMPARE(Preview().copy(zero.translated(11, 0)), grid.copy(zero.translated(11, 0)));
  }

  void TheTestStylesChangeGlyphsNotTheCell() {
    Open(Choice(kMono));
    const QImage plain = Preview();
    for (const char* test : {"underlineTest", "boldTest"}) {
      QPushButton* button = Find<QPushButton>(test);
      button->click();
      QVERIFY(button->font().bold());
      QCOMPARE(Preview().size(), plain.size());
      QVERIFY(Preview() != plain);
      button->click();
      QVERIFY(!button->font().bold());
      // The second click has to restore the same picture, so the next style is tried on plain
      // glyphs again.
      QCOMPARE(Preview(), plain);
    }
  }

  void TheMagnifierEnlargesFiveTimesAndBack() {
    Open(Choice(kMono));
    QLabel* image = Find<QLabel>("previewImage");
    const QSize normal = image->size();
    QTest::mouseClick(image, Qt::LeftButton);
    QCOMPARE(image->size(), normal * 5);
    // The panel keeps its normal size and shows only a part of the enlarged image.
    QCOMPARE(Find<QWidget>("previewPanel")->size(), normal);
    QTest::mouseClick(image, Qt::LeftButton);
    QCOMPARE(image->size(), normal);
    // The image must also be back at the panel's corner, whatever part was shown while enlarged.
    QCOMPARE(image->pos(), QPoint(0, 0));
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::FontDialogTest)
#include "font_dialog_test.moc"

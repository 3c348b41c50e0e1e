// The screen size dialog under the offscreen platform: its ranges, Reset, OK's monitor check and
// the result that tells an unchanged size apart.
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "app/qt/size_dialog.h"
#include "app/size_dialog_rules.h"

namespace vekta {

// Opens the dialog on a known size, works it through its child widgets, found by object name, and
// checks the result code and the size it hands back. show() is used instead of exec(), so a case
// runs straight on while the dialog is open. Refusals are collected in a list, so no message box
// waits for an answer.
class SizeDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ScreenSizeDialog> dialog_;
  std::vector<std::string> refusals_;

  // 10 x 20 cells on a 1500 x 1000 room.
  static SizeChoice Choice(int cols, int rows) {
    SizeChoice choice;
    choice.CellWidth = 10;
    choice.CellHeight = 20;
    // 1500 / 10 leaves room for 150 columns and 1000 / 20 for 50 rows. Both are below the boxes'
    // limits of 160 and 60, so a size the boxes accept can still be refused by OK.
    choice.MaxTextWidth = 1500;
    choice.MaxTextHeight = 1000;
    choice.Cols = cols;
    choice.Rows = rows;
    return choice;
  }
  void Open(const SizeChoice& choice) {
    dialog_ = std::make_unique<ScreenSizeDialog>(choice);
    dialog_->ShowRefusal = [this](const std::string& text) { refusals_.push_back(text); };
    dialog_->show();
  }
  QSpinBox* Box(const char* name) { return dialog_->findChild<QSpinBox*>(name); }
  void Click(const char* button) { dialog_->findChild<QPushButton*>(button)->click(); }

 private slots:
  void init() { refusals_.clear(); }
  void cleanup() { dialog_.reset(); }

  void CountsStayInTheirRanges() {
    Open(Choice(200, 10));
    QCOMPARE(Box("columnsBox")->value(), 160);
    QCOMPARE(Box("rowsBox")->value(), 16);
    QCOMPARE(Box("columnsBox")->minimum(), 40);
    QCOMPARE(Box("rowsBox")->maximum(), 60);
    Box("columnsBox")->clear();
    QTest::keyClicks(Box("columnsBox"), "200");
    // Makes the typed text count without the box losing focus. What is left of "200" depends on
    // which digits the box let in, so just the upper limit is checked.
    Box("columnsBox")->interpretText();
    QVERIFY(Box("columnsBox")->value() <= 160);
  }

  void OkChecksTheMonitor() {
    Open(Choice(80, 24));
    // 151 * 10 = 1510 pixels is too wide for 1500, while the 150 tried later fills the room
    // exactly and passes.
    Box("columnsBox")->setValue(151);
    Click("okButton");
    QCOMPARE(refusals_,
             std::vector<std::string>{"\r      Too Many Columns or Rows to Fit Monitor      \r"});
    QVERIFY(dialog_->isVisible());
    QCOMPARE(dialog_->Choice().Cols, 80);
    Box("columnsBox")->setValue(150);
    Click("okButton");
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->Choice().Cols, 150);
    QCOMPARE(dialog_->Choice().Rows, 24);
    QCOMPARE(refusals_.size(), size_t{1});
  }

  void ResetThenOkOnTheDefaultSizeChangesNothing() {
    Open(Choice(80, 24));
    Box("columnsBox")->setValue(100);
    Box("rowsBox")->setValue(30);
    Click("resetButton");
    QCOMPARE(Box("columnsBox")->value(), 80);
    QCOMPARE(Box("rowsBox")->value(), 24);
    Click("okButton");
    // OK compares with the size the dialog was opened on, so the detour over 100 x 30 does not
    // count as a change.
    QCOMPARE(dialog_->result(), ScreenSizeDialog::kUnchanged);
    QVERIFY(!dialog_->isVisible());
  }

  void CancelKeepsTheRecord() {
    Open(Choice(90, 30));
    Box("columnsBox")->setValue(120);
    Click("cancelButton");
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QCOMPARE(dialog_->Choice().Cols, 90);
    QCOMPARE(dialog_->Choice().Rows, 30);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::SizeDialogTest)
#include "size_dialog_test.moc"

// The connect dialog under the offscreen platform, over a port tree of its own.
#include "serial/qt/connect_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "tests/support/fake_tty_tree.h"

namespace vekta {

// Each private slot other than init and cleanup is a test that Qt Test finds by itself. Dialogs
// are not run with exec(): the tests drive the child widgets directly and then read result() and
// the PortSettings object given to the dialog.
class ConnectDialogTest : public QObject {
  Q_OBJECT

 private:
  // Looks a child widget up by type and object name. A missing one ends the program through
  // qFatal, so callers use the result without a null check.
  template <typename T>
  static T* Find(ConnectDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no %s", name);
    return found;
  }
  static QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  // Finds a menu action by its path of texts, one level per call: "Data Bits/7" matches "Data
  // Bits" here and then looks for "7" in that action's submenu. Every part but the last must
  // therefore name an action that has a submenu. Hidden actions are found too.
  static QAction* Entry(QMenu* menu, const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    for (QAction* action : menu->actions()) {
      if (action->text() != parts.first()) continue;
      if (parts.size() == 1) return action;
      return Entry(action->menu(), parts.mid(1).join(QLatin1Char('/')));
    }
    qFatal("no menu entry %s", qPrintable(path));
  }
  QString Dev(const char* name) const { return QString::fromStdString(tree_->Dev(name)); }

  // Made anew for each test, because tests add ports to it and remove device files from it.
  std::unique_ptr<testing::FakeTtyTree> tree_;

 private slots:
  void init() {
    tree_ = std::make_unique<testing::FakeTtyTree>();
    // ttyUSB0 is added before ttyACM0 on purpose of order: the dialog must list them the other way
    // round, which shows that it sorts.
    tree_->AddPort("ttyUSB0");
    tree_->AddPort("ttyACM0");
  }
  void cleanup() { tree_.reset(); }

  void ShowsTheRememberedPortRateAndFraming() {
    // The dialog writes its results back into this object, so it is declared first and outlives
    // the dialog.
    PortSettings port{tree_->Dev("ttyUSB0"), 57600, "7-E-1"};
    ConnectDialog dialog(port, tree_->Roots);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Connect . . ."));
    QComboBox* ports = Find<QComboBox>(dialog, "portBox");
    QComboBox* rates = Find<QComboBox>(dialog, "rateBox");
    QCOMPARE(Items(ports), (QStringList{Dev("ttyACM0"), Dev("ttyUSB0")}));
    QCOMPARE(ports->currentText(), Dev("ttyUSB0"));
    QStringList rateTexts;
    for (const int rate : kBaudRates) rateTexts << QString::number(rate);
    QCOMPARE(Items(rates), rateTexts);
    QCOMPARE(rates->currentText(), QStringLiteral("57600"));
    QCOMPARE(Find<QLabel>(dialog, "framingLabel")->text(), QStringLiteral("7-E-1"));
  }

  void AnAbsentPortOrRateFallsBackToTheFirstPortAnd38400() {
    // Neither rate is in the table. The path is unknown in both rounds too, and the framing then
    // falls back to 8-N-1 in the caller's object during construction, before anything is accepted.
    for (const int rate : {0, 12345}) {
      PortSettings port{"/dev/ttyUSB9", rate, "7-E-1"};
      ConnectDialog dialog(port, tree_->Roots);
      QCOMPARE(Find<QComboBox>(dialog, "portBox")->currentText(), Dev("ttyACM0"));
      QCOMPARE(Find<QComboBox>(dialog, "rateBox")->currentText(), QStringLiteral("38400"));
      QCOMPARE(port.Framing, std::string("8-N-1"));
      QCOMPARE(Find<QLabel>(dialog, "framingLabel")->text(), QStringLiteral("8-N-1"));
    }
  }

  void CombosChangeOnlyBySelectionAndEnterAccepts() {
    PortSettings port{tree_->Dev("ttyACM0"), 115200, "8-N-1"};
    ConnectDialog dialog(port, tree_->Roots);
    QComboBox* ports = Find<QComboBox>(dialog, "portBox");
    QComboBox* rates = Find<QComboBox>(dialog, "rateBox");
    QTest::keyClicks(ports, QStringLiteral("x9"));
    QTest::keyClicks(rates, QStringLiteral("9"));  // would jump to 9600
    QCOMPARE(ports->currentText(), Dev("ttyACM0"));
    QCOMPARE(rates->currentText(), QStringLiteral("115200"));
    // The arrow keys still reach the box, unlike the typed characters above, and move to the
    // neighbouring entry: 115200 to 230400.
    QTest::keyClick(rates, Qt::Key_Down);
    QCOMPARE(rates->currentText(), QStringLiteral("230400"));
    QTest::keyClick(ports, Qt::Key_Down);
    QCOMPARE(ports->currentText(), Dev("ttyUSB0"));
    QTest::keyClick(rates, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Enter in either box accepts the whole dialog, so the port chosen in the other box is stored
    // along with the rate.
    QCOMPARE(port, (PortSettings{tree_->Dev("ttyUSB0"), 230400, "8-N-1"}));
  }

  void EditModeTakesATypedPath() {
    PortSettings port{"", 0, "8-N-1"};
    testing::FakeTtyTree empty;
    ConnectDialog dialog(port, empty.Roots);
    QComboBox* ports = Find<QComboBox>(dialog, "portBox");
    QCOMPARE(ports->currentText(), QString::fromLatin1(kNoPortsMarker));
    QCheckBox* edit = Find<QCheckBox>(dialog, "typePathBox");
    // Click focus keeps the check box out of the Tab order.
    QCOMPARE(edit->focusPolicy(), Qt::ClickFocus);
    edit->setChecked(true);
    // Switching to typing clears the marker, which would otherwise become part of the typed path.
    QCOMPARE(ports->currentText(), QString());
    QTest::keyClicks(ports, QStringLiteral("/dev/rfcomm0 "));
    edit->setChecked(false);
    QCOMPARE(ports->currentText(), QString::fromLatin1(kNoPortsMarker));  // discovered again
    edit->setChecked(true);
    // The blanks typed around the path are dropped on accepting, so Path below has none.
    QTest::keyClicks(ports, QStringLiteral(" /dev/rfcomm0 "));
    QTest::keyClick(ports, Qt::Key_Enter);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(port.Path, std::string("/dev/rfcomm0"));
    // The rate was 0 on entry, which is not in the table, so accepting stores the fallback.
    QCOMPARE(port.Rate, 38400);
  }

  void NoPortsMakesOkACancel() {
    PortSettings port{"", 0, "8-N-1"};
    testing::FakeTtyTree empty;
    ConnectDialog dialog(port, empty.Roots);
    // With only the marker to choose, OK must reject: accepting would store the marker's text as a
    // path.
    Find<QPushButton>(dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(port.Path, std::string());
  }

  void CancelLeavesThePortAlone() {
    PortSettings port{tree_->Dev("ttyUSB0"), 9600, "8-N-1"};
    ConnectDialog dialog(port, tree_->Roots);
    // This changes the box alone. The rate is stored on accepting, in contrast to the framing,
    // which the menu writes at once.
    Find<QComboBox>(dialog, "rateBox")->setCurrentIndex(0);
    Find<QPushButton>(dialog, "cancelButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(port.Rate, 9600);
  }

  void FramingMenuEditsTheFramingAtOnce() {
    PortSettings port{tree_->Dev("ttyUSB0"), 9600, "8-N-1"};
    ConnectDialog dialog(port, tree_->Roots);
    QMenu* menu = dialog.FramingMenu();
    // The entries for 5 and 6 data bits exist but are hidden, so they have to be checked by
    // visibility and not by absence.
    QVERIFY(!Entry(menu, QStringLiteral("Data Bits/5"))->isVisible());
    QVERIFY(!Entry(menu, QStringLiteral("Data Bits/6"))->isVisible());
    QVERIFY(Entry(menu, QStringLiteral("Data Bits/7"))->isVisible());
    QLabel* label = Find<QLabel>(dialog, "framingLabel");
    QCOMPARE(label->contextMenuPolicy(), Qt::CustomContextMenu);
    // The steps build on each other, so their order matters: "Parity/odd" gives 7-O-1 only because
    // 7 data bits were chosen before, and "Reset" then undoes all of them.
    const std::pair<const char*, const char*> steps[] = {
        {"Data Bits/7", "7-N-1"}, {"Parity/even", "7-E-1"}, {"Parity/odd", "7-O-1"},
        {"Stop Bits/2", "7-O-2"}, {"Parity/none", "7-N-2"}, {"Reset", "8-N-1"}};
    for (const auto& [entry, framing] : steps) {
      Entry(menu, QString::fromLatin1(entry))->trigger();
      QCOMPARE(label->text(), QString::fromLatin1(framing));
      QCOMPARE(port.Framing, std::string(framing));
    }
  }

  void OpeningTheListFindsNewPortsAndKeepsTheChoice() {
    PortSettings port{tree_->Dev("ttyUSB0"), 9600, "8-N-1"};
    ConnectDialog dialog(port, tree_->Roots);
    dialog.show();
    // Added after the dialog has filled its list, so only the new search made on opening the popup
    // can find it.
    tree_->AddPort("ttyUSB1");
    QComboBox* ports = Find<QComboBox>(dialog, "portBox");
    ports->showPopup();
    ports->hidePopup();
    QCOMPARE(Items(ports), (QStringList{Dev("ttyACM0"), Dev("ttyUSB0"), Dev("ttyUSB1")}));
    QCOMPARE(ports->currentText(), Dev("ttyUSB0"));
  }

  // A board that re-enumerates its USB port: red until the device goes, green until it is back.
  void CtrlOkWaitsForTheDeviceToGoAndReturn() {
    const std::string device = tree_->Dev("ttyUSB0");
    PortSettings port{device, 115200, "8-N-1"};
    ConnectDialog dialog(port, tree_->Roots);
    // Stands in for the keyboard state, so that the click on OK takes the path that waits for a
    // replug.
    dialog.CtrlHeld = [] { return true; };
    QLabel* label = Find<QLabel>(dialog, "framingLabel");
    QPushButton* ok = Find<QPushButton>(dialog, "okButton");
    QPushButton* cancel = Find<QPushButton>(dialog, "cancelButton");
    QColor whileThere, whileGone;
    QString firstText;
    bool buttonsOff = false;
    // The timers are set before the click because click() does not return until the wait is over;
    // they fire from the events handled during the wait. The device is looked at after 100 ms,
    // removed at 200, looked at again at 400 and put back at 500.
    QTimer::singleShot(100, [&] {
      whileThere = label->palette().color(QPalette::WindowText);
      firstText = label->text();
      buttonsOff = !ok->isEnabled() && !cancel->isEnabled();
    });
    QTimer::singleShot(200, [&] { std::filesystem::remove(device); });
    QTimer::singleShot(400, [&] { whileGone = label->palette().color(QPalette::WindowText); });
    // An empty ordinary file is enough, since the wait asks only whether the path exists.
    QTimer::singleShot(500, [&] { std::ofstream(device) << ""; });
    QElapsedTimer waited;
    waited.start();
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(whileThere, QColor(0x80, 0x00, 0x00));
    QCOMPARE(whileGone, QColor(0x00, 0x80, 0x00));
    QVERIFY(buttonsOff);
    // Four digits and "ms" make six characters.
    QVERIFY2(firstText.endsWith(QStringLiteral("ms")) && firstText.size() == 6,
             qPrintable(firstText));
    // The device is back at 500 ms and a pause of 100 ms follows, hence 600. The upper bound shows
    // that the return ended the wait and not its deadline of 10 seconds.
    QVERIFY(waited.elapsed() >= 600);
    QVERIFY(waited.elapsed() < 9000);
  }
};

}  // namespace vekta

// Supplies main() with an application object and runs the slots. The moc output has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(vekta::ConnectDialogTest)
#include "connect_dialog_test.moc"

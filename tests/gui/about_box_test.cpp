// The About box under the offscreen platform: what it says of the build, the manual button's
// colours, and writing out the manual from the "about" entry of the command menu.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "app/build_tools.h"
#include "app/qt/about_box.h"
#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/manual_button.h"
#include "tests/support/fresh_settings.h"
#include "tests/support/temp_name.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;

const QString kExists = QStringLiteral("\r      Error :  File Already Exists      \r");
const QString kUnable = QStringLiteral("\r      Error :  Unable to Write File      \r");

// A missing label yields a text that no comparison expects, so the test fails there instead of
// following a null pointer.
QString Text(const QDialog& box, const char* name) {
  const auto* label = box.findChild<QLabel*>(QString::fromLatin1(name));
  return label == nullptr ? QStringLiteral("<none>") : label->text();
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Asks the widget for its own background role, as a button need not use the same palette entry as
// a plain window.
QColor Background(const QWidget& widget) {
  return widget.palette().color(widget.backgroundRole());
}

}  // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each, so every test
// gets a new window and an empty folder. The box is driven through replaceable functions of the
// window and the box, which stand in for the modal loop, the path question and the message.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;
  QString folder_;
  std::optional<QString> answer_;  // the path the question is answered with
  QString proposed_;
  QStringList messages_;

  // Opens the box from the menu and runs the steps while it shows.
  void WithAboutBox(const std::function<void(AboutBox&)>& steps) {
    // The steps run inside trigger() below, so what they store is ready when WithAboutBox returns.
    // This function stays in the window afterwards with a reference to steps, so the About entry
    // must not be triggered again without setting it anew.
    window_->RunAboutBox = [&](AboutBox& box) {
      box.AskPath = [&](QWidget*, const QString& proposed) {
        proposed_ = proposed;
        return answer_;
      };
      box.ShowMessage = [&](QWidget*, const QString& text) { messages_ << text; };
      steps(box);
      return int{QDialog::Accepted};
    };
    FindEntry(&window_->CommandMenu(), MenuCommand::About)->trigger();
  }
  static void ClickManualButton(AboutBox& box) {
    QTest::mouseClick(box.findChild<ManualButton*>(QStringLiteral("manualButton")), Qt::LeftButton);
  }
  // The manual written to a path of the folder, and the messages that showed.
  QStringList ExportTo(const QString& name) {
    // The name is appended as it is and therefore has to begin with a slash.
    answer_ = folder_ + name;
    // Drops messages of an earlier export, so that the result belongs to this click alone.
    messages_.clear();
    WithAboutBox(ClickManualButton);
    return messages_;
  }

 private slots:
  void init() {
    // Comes before the window is made, so that the window starts without stored settings.
    testing::StartWithoutSettings();
    window_ = std::make_unique<MainWindow>();
    folder_ = QString::fromStdString(testing::TempName("vekta-about-"));
    fs::create_directory(folder_.toStdString());
  }
  void cleanup() {
    // The window goes first, while the folder still exists.
    window_.reset();
    fs::remove_all(folder_.toStdString());
  }

  void ItShowsTheBuildModally() {
    bool modal = false;
    QString title, release, compiled, versions, platform, name;
    WithAboutBox([&](AboutBox& box) {
      // Has to be read while the box shows; after WithAboutBox the flag is expected to be false
      // again.
      modal = window_->State().Window.ModalDialogOpen;
      title = box.windowTitle();
      name = Text(box, "nameLabel");
      release = Text(box, "releaseLabel");
      compiled = Text(box, "compiledLabel");
      versions = Text(box, "toolVersions");
      platform = Text(box, "platformLabel");
      // A failing QVERIFY returns from this lambda only, which is why the texts are copied out and
      // compared in the test itself.
      QVERIFY(!box.findChild<QLabel*>(QStringLiteral("picture"))->pixmap().isNull());
    });
    QVERIFY(modal);
    QVERIFY(!window_->State().Window.ModalDialogOpen);
    QCOMPARE(title, QStringLiteral("About"));
    QCOMPARE(name, QStringLiteral("Vektalink"));
    QCOMPARE(release, "release : " + QString::fromStdString(ReleaseString()));
    const BuildStamp stamp = ThisBuild();
    // Numbers are padded with zeros: four digits for the year and two for the others, so 9:05
    // reads 09:05.
    QCOMPARE(compiled, QStringLiteral("compiled :\n%1/%2/%3  at  %4:%5")
                           .arg(stamp.Year, 4, 10, QChar('0'))
                           .arg(stamp.Month, 2, 10, QChar('0'))
                           .arg(stamp.Day, 2, 10, QChar('0'))
                           .arg(stamp.Hour, 2, 10, QChar('0'))
                           .arg(stamp.Minute, 2, 10, QChar('0')));
    QVERIFY(versions.contains(QString::fromLatin1(build::kCompilerVersion)));
    QVERIFY(versions.contains(QString::fromLatin1(build::kCMakeVersion)));
    QVERIFY(versions.contains(QStringLiteral(QT_VERSION_STR)));
    // Qt says arm64 where the label says aarch64; other architecture names pass unchanged.
    QCOMPARE(platform, QStringLiteral("Linux  /  ") +
                           QSysInfo::buildCpuArchitecture().replace(QStringLiteral("arm64"),
                                                                    QStringLiteral("aarch64")));
  }

  void TheManualButtonLightsUpUnderThePointer() {
    AboutBox box(AboutTextsOf(ThisBuild(), ThisBuildTools()));
    auto* button = box.findChild<ManualButton*>(QStringLiteral("manualButton"));
    QCOMPARE(button->text(), QStringLiteral("CREATE PDF\nMANUAL"));
    QCOMPARE(Background(*button), QColor::fromRgb(ManualButton::kColour));
    // The enter and leave events are sent by hand, so the test does not depend on where a real
    // pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    QCOMPARE(Background(*button), QColor(166, 202, 240));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    // Back to the resting colour that was compared with kColour above.
    QCOMPARE(Background(*button), QColor(192, 220, 192));
  }

  // The file is the carried document byte for byte, and a whole PDF.
  void TheManualIsWrittenOnceAndNeverOverwritten() {
    const QByteArray manual = EmbeddedManual();
    QVERIFY(manual.startsWith("%PDF-"));
    QVERIFY(manual.trimmed().endsWith("%%EOF"));
    // A successful export shows no message, hence the empty list.
    QCOMPARE(ExportTo("/manual.pdf"), QStringList());
    QCOMPARE(Contents(answer_.value()), manual);
    QCOMPARE(proposed_, QDir::homePath() + "/Desktop/Zivodezuda.pdf");

    // Cutting the file to 10 bytes makes an overwrite visible, since writing the manual again
    // would change the size.
    QFile::resize(answer_.value(), 10);
    QCOMPARE(ExportTo("/manual.pdf"), QStringList({kExists}));
    QCOMPARE(Contents(answer_.value()).size(), 10);
  }

  void AFailedOrCancelledExportLeavesNothing() {
    // The folder named in the path does not exist, so the file cannot be created. The check at the
    // end also shows that the folder was not made on the way.
    QCOMPARE(ExportTo("/no such folder/manual.pdf"), QStringList({kUnable}));
    // An empty answer stands for a cancelled question: nothing is written and nothing is said.
    answer_.reset();
    messages_.clear();
    WithAboutBox(ClickManualButton);
    QCOMPARE(messages_, QStringList());
    QVERIFY(fs::is_empty(folder_.toStdString()));
  }
};

}  // namespace vekta

// The generated moc code is included last because it needs the complete class, which is defined in
// this source file and not in a header.
QTEST_MAIN(vekta::AboutBoxTest)
#include "about_box_test.moc"

// The window reads the settings file before it is laid out and writes it when it ends.
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"
#include "app/settings_file.h"

namespace vekta {

// Builds and destroys whole windows around a settings file in a temporary folder, which is found
// through XDG_CONFIG_HOME. The constructor takes the values in and the destructor writes them out,
// so a case must write its file before it builds the window and must end the window before it
// reads the file back. Cell sizes are compared with measured fonts plus the spacing from the file,
// because the fonts differ from one machine to another.
class SettingsWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> config_;

  std::string Path() const { return SettingsPath(qgetenv("XDG_CONFIG_HOME").constData(), ""); }

  void WriteFile(const QByteArray& text) const {
    QFile file(QString::fromStdString(Path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QList<QByteArray> FileLines() const {
    QFile file(QString::fromStdString(Path()));
    // A file that cannot be opened gives an empty list; value() then yields an empty array for a
    // missing line, so the comparison fails without an index out of range.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().split('\n');
  }

  static QByteArray PaletteLines() {
    return "0x000000\n0x000080\n0x008000\n0x008080\n0x800000\n0x800080\n0x808000\n0xC0C0C0\n"
           "0x808080\n0x0000FF\n0x00FF00\n0x00FFFF\n0xFF0000\n0xFF00FF\n0xFFFF00\n0xFFFFFF\n";
  }

  static QSize Hash(const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(QLatin1Char('#')), metrics.height()};
  }

 private slots:
  // Each case gets a configuration folder of its own, which is never the user's.
  void init() {
    // The assignment also deletes the folder of the case before, as QTemporaryDir removes its
    // folder when it is destroyed.
    config_ = std::make_unique<QTemporaryDir>();
    QVERIFY(config_->isValid());
    qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
  }

  void WithoutAFileTheDefaultsAreWritten() {
    std::make_unique<MainWindow>().reset();
    const QList<QByteArray> lines = FileLines();
    QCOMPARE(lines.size(), 36);  // 35 lines, each ended
    // The file holds the point size of the font actually found, so the expected number is asked of
    // the font system too.
    const QByteArray points =
        QByteArray::number(QFontInfo(TerminalFont(QStringLiteral("Monospace"), 16)).pointSize());
    QCOMPARE(lines.mid(0, 19).join('\n'), "v6B\n\n0\n8-N-1\nMonospace\n" + points +
                                              "\n-16\n80\n24\n0\n0\n0\n0\n0\n0\n0\n7\n0\n50");
    QCOMPARE(lines.mid(19).join('\n') + '\n', PaletteLines() + '\n');
  }

  void AValidFileIsTakenAndWrittenBack() {
    WriteFile(
        "v6B\n/dev/ttyS2\n9600\n7-E-1\nMonospace\n15\n-20\n100\n30\n1\n2\n0\n0\n0\n0\n1\n3\n1\n"
        "20\n" +
        PaletteLines().replace("0x800000", "0x123456"));
    {
      MainWindow w;
      const Terminal& t = w.State();
      QCOMPARE(t.Screen.Cols(), 100);
      QCOMPARE(t.Screen.Rows(), 30);
      // The point size is larger than the height, so it sets the font.
      QFont font = TerminalFont(QStringLiteral("Monospace"), 16);
      font.setPointSize(15);
      QCOMPARE(t.Screen.CellWidth(), Hash(font).width() + 1);
      QCOMPARE(t.Screen.CellHeight(), Hash(font).height() + 2);
      QCOMPARE(t.Link.RememberedPort().Path, std::string("/dev/ttyS2"));
      QCOMPARE(t.Screen.DefaultFg, 3);
      QCOMPARE(t.Screen.DimMode, 1);
      QCOMPARE(t.Screen.Palette[4], 0x123456u);
      QVERIFY(t.Glyphs.SlashedZero());
      QCOMPARE(t.Bells.Volume(), 20);
      QCOMPARE(w.Panel().size(), QSize(100 * t.Screen.CellWidth(), 30 * t.Screen.CellHeight()));
      w.State().Bells.SetVolume(35);
    }
    const QList<QByteArray> lines = FileLines();
    QCOMPARE(lines.value(1), QByteArray("/dev/ttyS2"));
    QCOMPARE(lines.value(5), QByteArray("15"));
    QCOMPARE(lines.value(7), QByteArray("100"));
    QCOMPARE(lines.value(9), QByteArray("1"));
    QCOMPARE(lines.value(18), QByteArray("35"));
    QCOMPARE(lines.value(23), QByteArray("0x123456"));
  }

  void ADamagedFileGivesASaneWindow() {
    // Numbers out of range go to the nearest limit (100000 columns to 160, -3 rows to 16, 500
    // extra pixels to 39, volume -1 to 0), while -7 extra height is in range and stays. Colour 12
    // falls back to 7, the port name with a control character is dropped, and the cut-off palette
    // gives the default one.
    WriteFile(
        "v6B\n/dev/tty\x01S0\n-5\n8-N-1\n\n0\n0\n100000\n-3\n500\n-7\n99\n-99\n7\n7\n7\n"
        "12\n99\n-1\n0x\n");
    MainWindow w;
    const TextScreen& screen = w.State().Screen;
    const QSize hash = Hash(TerminalFont(QStringLiteral("Monospace"), 16));
    QCOMPARE(screen.Cols(), 160);
    QCOMPARE(screen.Rows(), 16);
    QCOMPARE(screen.CellWidth(), hash.width() + 39);
    QCOMPARE(screen.CellHeight(), hash.height() - 7);
    QCOMPARE(w.Panel().size(), QSize(160 * screen.CellWidth(), 16 * screen.CellHeight()));
    QCOMPARE(w.State().Link.RememberedPort().Path, std::string());
    QCOMPARE(screen.DefaultFg, 7);
    QCOMPARE(screen.DimMode, 0);
    QCOMPARE(w.State().Bells.Volume(), 0);
    QCOMPARE(screen.Palette, DefaultPalette);
  }

  // Shutdown goes on after the message; the box is titled as the window is at that moment.
  void AFailedWriteIsReported() {
    const QString inTheWay = config_->filePath(QStringLiteral("file"));
    // An ordinary file now stands where a folder is needed, so creating "config" below it fails
    // whatever rights the test runs with.
    QFile(inTheWay).open(QIODevice::WriteOnly);
    qputenv("XDG_CONFIG_HOME", (inTheWay + QStringLiteral("/config")).toLocal8Bit());
    auto w = std::make_unique<MainWindow>();
    w->setWindowTitle(QStringLiteral("Vektalink - offline"));
    QString title;
    QString text;
    const QObject answered;  // goes first, and the answer with it, should no box come
    // Must be queued before the window is destroyed: the destructor waits in the message box, and
    // it is the box's own event loop that runs this answer.
    QTimer::singleShot(0, &answered, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      title = box->windowTitle();
      text = box->text();
      box->accept();
    });
    w.reset();
    QCOMPARE(title, QStringLiteral("Vektalink - offline"));
    QCOMPARE(text, QStringLiteral("\n      Failed to create config directory:      \n      ") +
                       inTheWay + QStringLiteral("/config/      \n"));
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::SettingsWindowTest)
#include "settings_window_test.moc"

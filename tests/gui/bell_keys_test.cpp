// The bell's keys in the window, with the sound library's default device writing to a file:
// alt-period raises the volume, shows the notice and rings one test tone; ctrl-9 rings.
#include <stdlib.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "app/qt/main_window.h"
#include "app/qt/terminal_panel.h"

namespace vekta {

class BellKeysTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString RawFile() const { return dir_.filePath(QStringLiteral("bell.raw")); }
  static QString NoticeText(MainWindow& w) {
    return w.Notice().findChild<QLabel*>(QStringLiteral("noticeText"))->text();
  }

 private slots:
  // Before any window loads the library, which reads its configuration at its first device.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    const QString config = dir_.filePath(QStringLiteral("asound.conf"));
    std::ofstream(config.toStdString()) << "</usr/share/alsa/alsa.conf>\n"
                                        << "pcm.!default { type file; slave.pcm \"null\"; file \""
                                        << RawFile().toStdString() << "\"; format \"raw\" }\n";
    setenv("ALSA_CONFIG_PATH", config.toLocal8Bit().constData(), 1);
  }

  void AltPeriodShowsTheVolumeAndRingsOnce() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_Period, Qt::AltModifier);
    QCOMPARE(w.State().Bells.Volume(), 55);
    QCOMPARE(w.State().Bells.Pending(), 1);
    QVERIFY(w.Notice().isVisibleTo(&w));
    QCOMPARE(NoticeText(w), QStringLiteral("BELL volume:\n|||||||||||---------"));
    QCOMPARE(w.State().Window.NoticeTimeLeft, 3000);
    const QRect panel = w.Panel().rect(), notice = w.Notice().geometry();
    QCOMPARE(notice.left(), (panel.width() - notice.width()) / 2);
    QCOMPARE(notice.top(), (panel.height() - notice.height()) / 2);

    QTRY_COMPARE_WITH_TIMEOUT(w.State().Bells.Pending(), 0, 5000);
    if (!QFile::exists(RawFile())) QSKIP("no sound library on this machine");
    QCOMPARE(QFileInfo(RawFile()).size(), qint64{4800 * 2});
    QFile::remove(RawFile());
    QTest::qWait(400);
    QVERIFY2(!QFile::exists(RawFile()), "one tone only");
  }

  void CtrlNineRingsOnceMore() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_9, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_9, Qt::ControlModifier);
    QCOMPARE(w.State().Bells.Pending(), 2);
    QVERIFY(!w.Notice().isVisibleTo(&w));
    QTRY_COMPARE_WITH_TIMEOUT(w.State().Bells.Pending(), 0, 5000);
  }

  // The end waits at most a second for the bells, then stops the worker before the library goes.
  void ClosingWhileBellsPlayEndsInBoundedTime() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int i = 0; i < 4; ++i) QTest::keyClick(&w, Qt::Key_9, Qt::ControlModifier);
    QTest::qWait(50);  // a tone under way
    QElapsedTimer elapsed;
    elapsed.start();
    w.close();
    QVERIFY2(elapsed.elapsed() < 4000, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(w.State().Sound.Calls(), nullptr);
    QVERIFY2(w.State().Bells.Pending() > 0, "the worker left at the end instead of playing on");
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::BellKeysTest)
#include "bell_keys_test.moc"

// A label drawn from its font's glyphs must look exactly like the label it stands in for.
#include <QtTest>

#include "app/qt/glyph_label.h"
#include "app/qt/status_strip.h"

namespace vekta {

// Each test dresses a plain QLabel and a GlyphLabel alike, grabs both and compares the images, so
// the QLabel drawn on the same platform is the reference and no stored picture is needed. Qt Test
// runs LooksLikeALabel once for each row of LooksLikeALabel_data.
class GlyphLabelTest : public QObject {
  Q_OBJECT

 private:
  // A label of the status line's kind: fixed size, its own background, black text.
  static void Dress(QLabel& label, const QString& text, QSize size, Qt::Alignment align,
                    int pixelSize) {
    QFont font = StatusStrip::Font();
    font.setPixelSize(pixelSize);
    label.setTextFormat(Qt::PlainText);
    label.setFont(font);
    label.setFixedSize(size);
    // Callers pass the horizontal part only; the vertical centring added here makes a label taller
    // than its line a case of its own.
    label.setAlignment(align | Qt::AlignVCenter);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    SetBackground(&label, QColor(0xC0, 0xC0, 0xC0));
    label.setText(text);
  }

 private slots:
  void LooksLikeALabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // Pixels added to the font's line height. An odd surplus, such as 1 or 3, cannot be split
    // evenly above and below the line, so the rounding of the vertical centring is compared too.
    QTest::addColumn<int>("extraHeight");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("elapsed tenths") << QStringLiteral("07.3s") << 41 << 0 << true << 11;
    QTest::newRow("elapsed minutes, even width")
        << QStringLiteral("12:59") << 40 << 0 << true << 11;
    QTest::newRow("over an hour, a line taller")
        << QStringLiteral(" >1h ") << 41 << 1 << true << 11;
    QTest::newRow("fill level, left") << QStringLiteral("05%") << 30 << 0 << false << 11;
    QTest::newRow("modem lines") << QStringLiteral("CTS DSR --- DCD") << 95 << 0 << true << 11;
    QTest::newRow("every printable character")
        << QStringLiteral(
               " !\"#$%'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
               "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~")
        << 530 << 0 << false << 11;
    QTest::newRow("wider than its label") << QStringLiteral("123456789") << 20 << 0 << true << 11;
    QTest::newRow("a larger font") << QStringLiteral("R:12 C:80 k:1B") << 151 << 3 << true << 17;
    // Drawn by the label itself.
    QTest::newRow("not ASCII") << QStringLiteral("\u00E9 \u2192 \u03C0") << 60 << 0 << true << 11;
    QTest::newRow("an ampersand") << QStringLiteral("R&D") << 40 << 0 << true << 11;
    QTest::newRow("empty") << QString() << 40 << 0 << true << 11;
  }

  void LooksLikeALabel() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, extraHeight);
    QFETCH(bool, centred);
    QFETCH(int, pixelSize);
    QFont font = StatusStrip::Font();
    font.setPixelSize(pixelSize);
    // Measured with the row's own pixel size, so the row at 17 pixels gets that font's line height
    // plus 3.
    const QSize size(width, QFontMetrics(font).height() + extraHeight);
    const Qt::Alignment align = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    QLabel label;
    GlyphLabel glyphs;
    Dress(label, text, size, align, pixelSize);
    Dress(glyphs, QStringLiteral("something else first"), size, align, pixelSize);
    glyphs.grab();  // drawn once with another text: nothing of it may stay
    glyphs.setText(text);
    QCOMPARE(glyphs.grab().toImage(), label.grab().toImage());
  }

  // Centring puts the line's start on every fraction of a pixel, before the label's edge too.
  void CentresAtEveryWidth() {
    const QString text = QStringLiteral("CTS DSR --- DCD");
    const int height = QFontMetrics(StatusStrip::Font()).height();
    // 120 widths by two heights make 240 sizes. One more pixel of width moves the exact centre by
    // half a pixel, and the narrowest labels cannot hold the text at all.
    for (int width = 1; width <= 120; ++width) {
      for (int extraHeight = 0; extraHeight < 2; ++extraHeight) {
        const QSize size(width, height + extraHeight);
        QLabel label;
        GlyphLabel glyphs;
        Dress(label, text, size, Qt::AlignHCenter, 11);
        Dress(glyphs, text, size, Qt::AlignHCenter, 11);
        // QVERIFY2 carries the size into the failure message; this loop has no data rows whose
        // names would tell it.
        QVERIFY2(glyphs.grab().toImage() == label.grab().toImage(),
                 qPrintable(QStringLiteral("%1 x %2 px").arg(width).arg(size.height())));
      }
    }
  }

  void FollowsAFontChange() {
    QLabel label;
    GlyphLabel glyphs;
    Dress(label, QStringLiteral("42.0s"), QSize(60, 20), Qt::AlignHCenter, 15);
    Dress(glyphs, QStringLiteral("42.0s"), QSize(60, 20), Qt::AlignHCenter, 11);
    // Makes the label draw at 11 pixels before the change; without this grab the test could not
    // notice glyphs kept from the old font.
    glyphs.grab();
    QFont font = glyphs.font();
    font.setPixelSize(15);
    glyphs.setFont(font);
    QCOMPARE(glyphs.grab().toImage(), label.grab().toImage());
  }
};

}  // namespace vekta

// Supplies main() with the QApplication that widgets need. The .moc include below it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(vekta::GlyphLabelTest)
#include "glyph_label_test.moc"

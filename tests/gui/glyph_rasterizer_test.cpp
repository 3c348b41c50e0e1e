// Glyphs come from the font's own images where it has them, and from the toolkit's text layout
// otherwise; both must put the same pixels in the cell.
#include <QtTest>
#include <vector>

#include "screen/qt/qt_glyph_rasterizer.h"
#include "screen/text_canvas.h"

namespace vekta {

class GlyphRasterizerTest : public QObject {
  Q_OBJECT

 private:
  struct Compared {
    long Differences = 0;  // summed over the pixels
    long Ink = 0;          // of the text layout's glyph
    int Largest = 0;       // difference at one pixel
  };

  static Compared Compare(QtGlyphRasterizer& rasterizer, char32_t glyph, int style, QSize cell) {
    const size_t pixels = static_cast<size_t>(cell.width()) * cell.height();
    std::vector<uint8_t> fast(pixels, 0x55), layout(pixels, 0xAA);
    rasterizer.Render(glyph, style, cell.width(), cell.height(), fast.data());
    rasterizer.RenderAsText(glyph, style, cell.width(), cell.height(), layout.data());
    Compared c;
    for (size_t i = 0; i < pixels; ++i) {
      const int difference = std::abs(fast[i] - layout[i]);
      c.Differences += difference;
      c.Ink += layout[i];
      c.Largest = std::max(c.Largest, difference);
    }
    return c;
  }

  static std::vector<char32_t> Glyphs() {
    std::vector<char32_t> glyphs;
    for (char32_t c = 0x20; c < 0x7F; ++c) glyphs.push_back(c);
    for (const char32_t c : {U'\u2500', U'\u2588', U'\u2591', U'\u00C7', U'\u03C0', U'\u2302'}) {
      glyphs.push_back(c);
    }
    return glyphs;
  }

 private slots:
  void AgreesWithTheTextLayout_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("offsetY");
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<int>("extraHeight");
    const QString mono = QStringLiteral("Monospace");
    QTest::newRow("13 px") << mono << 13 << 0 << 0 << 0 << 1;
    QTest::newRow("16 px, moved") << mono << 16 << 2 << -3 << 0 << 0;
    QTest::newRow("24 px, wider cell") << mono << 24 << 0 << 0 << 5 << 3;
    QTest::newRow("40 px, moved up and left") << mono << 40 << -4 << -6 << 0 << 0;
    QTest::newRow("13 px, moved out of a cell one pixel wide") << mono << 13 << 3 << 0 << -7 << 0;
    // Its glyphs differ in width, and so do the lines under them.
    QTest::newRow("16 px of a proportional font")
        << QStringLiteral("DejaVu Sans") << 16 << 0 << 0 << 0 << 0;
  }

  // At sizes the toolkit draws from the font engine's images as well, every pixel agrees; lines
  // over a glyph may round one step apart.
  void AgreesWithTheTextLayout() {
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, offsetX);
    QFETCH(int, offsetY);
    QFETCH(int, extraWidth);
    QFETCH(int, extraHeight);
    QtGlyphRasterizer rasterizer;
    rasterizer.SetFont(TerminalFont(family, pixelSize));
    rasterizer.SetPlacement({offsetX, offsetY, false, false});
    const QSize cell = rasterizer.HashSize() + QSize(extraWidth, extraHeight);
    for (int style = 0; style < 16; ++style) {
      for (const char32_t glyph : Glyphs()) {
        const Compared c = Compare(rasterizer, glyph, style, cell);
        const int allowed = style & (kUnderline | kStrikeOut) ? 1 : 0;
        QVERIFY2(c.Largest <= allowed, qPrintable(QStringLiteral("U+%1 in style %2 differs by %3")
                                                      .arg(glyph, 4, 16, QLatin1Char('0'))
                                                      .arg(style)
                                                      .arg(c.Largest)));
      }
    }
  }

  // Above 64 pixels the toolkit fills outlines itself: its edges differ a little from the font
  // engine's, the glyph's place and weight do not.
  void DrawsLargeGlyphsInTheSamePlace() {
    QtGlyphRasterizer rasterizer;
    rasterizer.SetFont(TerminalFont(QStringLiteral("Monospace"), 99));
    const QSize cell = rasterizer.HashSize();
    for (const int style : {0, int{kBold}, int{kItalic | kUnderline}, int{kStrikeOut}}) {
      for (const char32_t glyph : {U'#', U'g', U'W', U'_', U'\u2588'}) {
        const Compared c = Compare(rasterizer, glyph, style, cell);
        QVERIFY2(c.Differences * 20 < c.Ink,
                 qPrintable(QStringLiteral("U+%1 in style %2: %3 of %4 differ")
                                .arg(glyph, 4, 16, QLatin1Char('0'))
                                .arg(style)
                                .arg(c.Differences)
                                .arg(c.Ink)));
      }
    }
  }

  // Centred glyphs, and characters the font lacks, are drawn by the text layout itself.
  void LeavesTheRestToTheTextLayout() {
    QtGlyphRasterizer rasterizer;
    rasterizer.SetFont(TerminalFont(QStringLiteral("Monospace"), 20));
    const QSize cell = rasterizer.HashSize() + QSize(6, 4);
    QCOMPARE(Compare(rasterizer, U'\U0001F600', 0, cell).Largest, 0);
    QCOMPARE(Compare(rasterizer, U'\u4E2D', kBold, cell).Largest, 0);
    rasterizer.SetPlacement({0, 0, true, true});
    QCOMPARE(Compare(rasterizer, U'A', kUnderline, cell).Largest, 0);
  }
};

}  // namespace vekta

QTEST_MAIN(vekta::GlyphRasterizerTest)
#include "glyph_rasterizer_test.moc"

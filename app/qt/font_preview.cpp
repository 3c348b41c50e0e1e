/*
 * Draws each character in a temporary text layer, then copies its cell into an image with room
 * left for the grid lines. The dialog's cell measurement uses the same rasterizer class as the
 * drawing. The other helpers build fonts and ask Qt for families, text widths and screen
 * resolution.
 */
#include "app/qt/font_preview.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cstring>
#include <memory>

#include "app/app_settings.h"
#include "screen/text_layer.h"

namespace vekta {
namespace {

constexpr int kPreviewCols = 32, kPreviewRows = 7, kFirstCode = 32;
constexpr PaletteColour kYellow = ColourOf(255, 255, 0), kAqua = ColourOf(0, 255, 255);
constexpr PaletteColour kBlack = ColourOf(0, 0, 0);

// Copies one cell of a text row into the grid image.
void CopyCell(TextLayer& layer, int col, int row, QImage& image, QPoint topLeft) {
  const int w = layer.CellWidth(), h = layer.CellHeight();
  const uint32_t* strip = layer.RowPixels(row);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(topLeft.y() + y)) + topLeft.x();
    // The strip holds a whole text row, Width() pixels per line, and columns count from 1. With
    // 8-pixel cells, column 3 at y = 2 starts at 2 * Width() + 16.
    std::memcpy(line, strip + size_t(y) * layer.Width() + size_t(col - 1) * w, w * sizeof(*line));
  }
}

}  // namespace

QImage RenderFontPreview(const PreviewLook& look, const GlyphTable& glyphs) {
  QtGlyphRasterizer rasterizer;
  rasterizer.SetFont(look.Font);
  rasterizer.SetPlacement(look.Placement);
  TextLayer layer(rasterizer, glyphs);
  // The layer is never smaller than the smallest screen; the grid uses its first cells.
  layer.Resize({kPreviewCols, kPreviewRows, look.Cell.Width, look.Cell.Height});
  const int w = layer.CellWidth(), h = layer.CellHeight();
  // The extra pixel per cell plus one closes the grid on all sides: 8 x 16 cells give 289 x 120
  // pixels. The red fill stays visible wherever no cell is copied.
  QImage image(kPreviewCols * (w + 1) + 1, kPreviewRows * (h + 1) + 1, QImage::Format_RGB32);
  image.fill(Qt::red);
  for (int r = 0; r < kPreviewRows; ++r) {
    for (int k = 0; k < kPreviewCols; ++k) {
      // The last cell, r = 6 and k = 31, gives 32 + 192 + 31 = 255, which still fits in the byte.
      const auto code = static_cast<uint8_t>(kFirstCode + kPreviewCols * r + k);
      const CellColours colours{kBlack, (r + k) % 2 ? kYellow : kAqua};
      layer.PaintCell(k + 1, r + 1, code, colours, look.FontStyle);
      CopyCell(layer, k + 1, r + 1, image, {k * (w + 1) + 1, r * (h + 1) + 1});
    }
  }
  return image;
}

QFont FontOf(const std::string& family, FontSize size) {
  const QString name = QString::fromStdString(family);
  if (!size.Points) return TerminalFont(name, size.Value);
  QFont font = TerminalFont(name, -AppSettings::kDefaultFontHeight);
  // Setting a point size replaces the pixel size, so the default height passed above does not
  // decide the result.
  font.setPointSize(size.Value);
  return font;
}

CellSize HashCell(const QFont& font) {
  QtGlyphRasterizer rasterizer;
  rasterizer.SetFont(font);
  const QSize hash = rasterizer.HashSize();
  return {hash.width(), hash.height()};
}

TextWidth QtTextWidth(const std::string& family) {
  // Copies of the returned function share one metrics object, which lives as long as the last of
  // them.
  auto metrics = std::make_shared<const QFontMetrics>(QFont(QString::fromStdString(family)));
  return [metrics](std::string_view text) {
    return metrics->horizontalAdvance(QString::fromLatin1(text.data(), qsizetype(text.size())));
  };
}

std::vector<std::string> SystemFontFamilies() {
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
  return families;
}

double ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace vekta

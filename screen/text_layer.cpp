#include "screen/text_layer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <utility>

namespace vekta {
namespace {

// Copies a ready cell into a strip. Specialised per cell width so that the compiler can unroll
// each pixel line into a few vector moves; a cell copy is most of the cost of a character.
template <int Width>
void CopyCellOf(uint32_t* dst, const uint32_t* cell, int height, int stride) {
  for (int y = 0; y < height; ++y, dst += stride, cell += Width) {
    std::memcpy(dst, cell, Width * sizeof(uint32_t));  // a constant size becomes inline moves
  }
}

void CopyCellAnyWidth(uint32_t* dst, const uint32_t* cell, int width, int height, int stride) {
  for (int y = 0; y < height; ++y, dst += stride, cell += width) {
    std::memcpy(dst, cell, width * sizeof(uint32_t));
  }
}

using CellCopier = void (*)(uint32_t*, const uint32_t*, int, int);
constexpr int kSpecialisedWidths = 33;

template <int... Widths>
constexpr std::array<CellCopier, sizeof...(Widths)> MakeCopiers(
    std::integer_sequence<int, Widths...>) {
  return {&CopyCellOf<Widths>...};
}
constexpr auto kCopiers = MakeCopiers(std::make_integer_sequence<int, kSpecialisedWidths>());

// Coverage is looked at, and pixels written, eight at a time: a group wholly without coverage or
// wholly covered is a copy of a fixed size, which the compiler makes a few wide moves.
constexpr int kGroup = 8;
using PixelGroup = std::array<uint32_t, kGroup>;

PixelGroup GroupOf(uint32_t pixel) {
  PixelGroup group;
  group.fill(pixel);
  return group;
}

void FillLine(uint32_t* dst, int width, const PixelGroup& pixels) {
  int x = 0;
  for (; x + kGroup <= width; x += kGroup) std::memcpy(dst + x, pixels.data(), sizeof pixels);
  for (; x < width; ++x) dst[x] = pixels[0];
}

void FillLines(uint32_t* first, int width, int height, int stride, uint32_t pixel) {
  const PixelGroup pixels = GroupOf(pixel);
  for (int y = 0; y < height; ++y, first += stride) FillLine(first, width, pixels);
}

uint64_t CoverageGroup(const uint8_t* coverage) {
  uint64_t group;
  std::memcpy(&group, coverage, kGroup);
  return group;
}

bool Uncovered(const uint8_t* coverage, int width) {
  uint64_t any = 0;
  int x = 0;
  for (; x + kGroup <= width; x += kGroup) any |= CoverageGroup(coverage + x);
  for (; x < width; ++x) any |= coverage[x];
  return any == 0;
}

// Outside the edges of its strokes, a large glyph's line is runs of no coverage and of full
// coverage: a group of either is a fill of one colour instead of a look-up per pixel.
void BlendLine(uint32_t* dst, const uint8_t* coverage, int width, const uint32_t* ramp,
               const PixelGroup& fill, const PixelGroup& glyph) {
  int x = 0;
  for (; x + kGroup <= width; x += kGroup) {
    const uint64_t group = CoverageGroup(coverage + x);
    if (group == 0) {
      std::memcpy(dst + x, fill.data(), sizeof fill);
    } else if (group == ~uint64_t{0}) {
      std::memcpy(dst + x, glyph.data(), sizeof glyph);
    } else {
      for (int i = x; i < x + kGroup; ++i) dst[i] = ramp[coverage[i]];
    }
  }
  for (; x < width; ++x) dst[x] = ramp[coverage[x]];
}

// Most lines of a large cell lie above or below its glyph: those are a plain fill.
void BlendCell(uint32_t* dst, int stride, const uint8_t* coverage, int width, int height,
               const uint32_t* ramp) {
  const PixelGroup fill = GroupOf(ramp[0]), glyph = GroupOf(ramp[255]);
  for (int y = 0; y < height; ++y, dst += stride, coverage += width) {
    if (Uncovered(coverage, width)) {
      FillLine(dst, width, fill);
    } else {
      BlendLine(dst, coverage, width, ramp, fill, glyph);
    }
  }
}

uint64_t SchemeKey(CellColours colours, int fontStyle) {
  return (uint64_t{colours.Glyph} & 0xFFFFFF) | (uint64_t{colours.Fill} & 0xFFFFFF) << 24 |
         static_cast<uint64_t>(fontStyle & 15) << 48;
}

}  // namespace

TextLayer::TextLayer(GlyphRasterizer& rasterizer, const GlyphTable& glyphs)
    : rasterizer_(rasterizer), glyphs_(glyphs) {}

void TextLayer::Resize(const ScreenGeometry& geometry) {
  // The changed-row record is one bit per row.
  static_assert(ScreenGeometry::kMaxRows <= 64);
  const ScreenGeometry g = Clamped(geometry);
  cols_ = g.Cols;
  rows_ = g.Rows;
  cellWidth_ = g.CellWidth;
  cellHeight_ = g.CellHeight;
  stripPixels_ = static_cast<size_t>(Width()) * cellHeight_;
  cellPixels_ = static_cast<size_t>(cellWidth_) * cellHeight_;
  pixels_.assign(stripPixels_ * rows_, PixelOf(0));
  strips_.assign(rows_, Strip{cols_, PixelOf(0)});
  noted_.assign(static_cast<size_t>(rows_) * cols_, Noted{});
  slots_.resize(rows_);
  for (int r = 0; r < rows_; ++r) slots_[r] = r;
  ForgetGlyphs();
  MarkDirty(1, rows_);
  // A screen this large will share its paints: the helper is ready before the first of them.
  if (pixels_.size() >= kSharedPixels) helper_.Start();
}

void TextLayer::ForgetGlyphs() {
  for (int r = 1; r <= rows_; ++r) DrawNoted(r);  // in the glyphs they were painted in
  cells_.Reset(cellPixels_);
  lastKey_ = kNoScheme;
  last_ = -1;
  masks_ = std::vector<Masks>(kStyles);
}

const uint32_t* TextLayer::RowPixels(int row) {
  Materialise(row, cols_);
  DrawNoted(row);
  return &pixels_[Slot(row)];
}

uint32_t* TextLayer::MutableRowPixels(int row) {
  MarkDirty(row, row);
  Materialise(row, cols_);
  DrawNoted(row);
  return &pixels_[Slot(row)];
}

uint64_t TextLayer::TakeDirtyRows() {
  const uint64_t rows = dirty_;
  dirty_ = 0;
  return rows;
}

// The pieces are gathered first, on this thread: finding the cells' sources changes the cache,
// and the batch pins what they read. Then both threads draw them.
void TextLayer::DrawRows(uint64_t rows) {
  size_t pixels = 0;
  for (int r = 1; r <= rows_; ++r) {
    if (!(rows >> (r - 1) & 1)) continue;
    const Strip& strip = StripOf(r);
    const int noted = std::max(strip.notedLast - strip.notedFirst + 1, 0);
    pixels += static_cast<size_t>(noted + cols_ - strip.realCols) * cellPixels_;
  }
  if (pixels < kSharedPixels) {
    // As RowPixels would: the blank tail first, then the cells, which keeps a small paint of
    // plain text as fast as it was before rows were drawn together.
    for (int r = 1; r <= rows_; ++r) {
      if (rows >> (r - 1) & 1) RowPixels(r);
    }
    return;
  }
  cells_.BeginBatch();
  lastKey_ = kNoScheme;  // its scheme is not pinned yet
  for (int r = 1; r <= rows_; ++r) {
    if (!(rows >> (r - 1) & 1)) continue;
    Strip& strip = StripOf(r);
    if (strip.realCols < cols_) {
      const size_t x = static_cast<size_t>(strip.realCols) * cellWidth_;
      tails_.push_back(
          {&pixels_[Slot(r)] + x, (cols_ - strip.realCols) * cellWidth_, strip.tailPixel});
      strip.realCols = cols_;
    }
    TakeNoted(r, [this](uint32_t* dst, const Noted& cell) {
      gathered_.push_back({dst, SourceOf(cell)});
    });
  }
  DrawGathered();
  cells_.EndBatch();
}

// A piece is a few cells or the blank tail of a row.
void TextLayer::DrawGathered() {
  const size_t cellPieces = (gathered_.size() + kCellsPerPiece - 1) / kCellsPerPiece;
  const size_t pieces = cellPieces + tails_.size();
  std::atomic<size_t> next{0};
  helper_.Share([&] {
    for (size_t piece; (piece = next.fetch_add(1, std::memory_order_relaxed)) < pieces;) {
      if (piece >= cellPieces) {
        const GatheredTail& tail = tails_[piece - cellPieces];
        FillLines(tail.first, tail.width, cellHeight_, Width(), tail.pixel);
        continue;
      }
      const size_t first = piece * kCellsPerPiece;
      const size_t last = std::min(first + kCellsPerPiece, gathered_.size());
      for (size_t i = first; i < last; ++i) DrawCell(gathered_[i].dst, gathered_[i].source);
    }
  });
  gathered_.clear();
  tails_.clear();
}

std::vector<uint32_t> TextLayer::Export() {
  std::vector<uint32_t> out;
  out.reserve(pixels_.size());
  for (int r = 1; r <= rows_; ++r) {
    const uint32_t* strip = RowPixels(r);
    out.insert(out.end(), strip, strip + stripPixels_);
  }
  return out;
}

uint32_t TextLayer::PixelAt(int x, int y) {
  return RowPixels(y / cellHeight_ + 1)[static_cast<size_t>(y % cellHeight_) * Width() + x];
}

void TextLayer::MarkDirty(int row1, int row2) {
  for (int r = row1; r <= row2; ++r) dirty_ |= uint64_t{1} << (r - 1);
}

// The glyphs' masks are made when the cells are noted rather than when they are drawn: each is
// made once per glyph and style, and the rasteriser is then asked in the order the text arrives.
void TextLayer::PaintCell(int col, int row, uint8_t byte, CellColours colours, int fontStyle) {
  Coverage(byte, fontStyle);
  *NoteRun(col, col, row) = Noted{colours, fontStyle, byte, true};
}

void TextLayer::PaintCells(int col, int row, std::span<const uint8_t> text, CellColours colours,
                           int fontStyle) {
  if (text.empty()) return;
  Noted* noted = NoteRun(col, col + static_cast<int>(text.size()) - 1, row);
  for (const uint8_t byte : text) {
    Coverage(byte, fontStyle);
    *noted++ = Noted{colours, fontStyle, byte, true};
  }
}

TextLayer::Noted* TextLayer::NoteRun(int col1, int col2, int row) {
  const size_t slot = slots_[row - 1];
  Strip& strip = strips_[slot];
  if (col2 > strip.realCols) {
    if (col1 - 1 > strip.realCols) FillColumns(row, strip.realCols + 1, col1 - 1, strip.tailPixel);
    strip.realCols = col2;
  }
  strip.notedFirst = std::min(strip.notedFirst, col1);
  strip.notedLast = std::max(strip.notedLast, col2);
  dirty_ |= uint64_t{1} << (row - 1);
  return &noted_[slot * cols_ + col1 - 1];
}

template <typename Take>
void TextLayer::TakeNoted(int row, Take take) {
  const size_t slot = slots_[row - 1];
  Strip& strip = strips_[slot];
  uint32_t* pixels = &pixels_[slot * stripPixels_];
  Noted* noted = &noted_[slot * cols_];
  for (int col = strip.notedFirst; col <= strip.notedLast; ++col) {
    Noted& cell = noted[col - 1];
    if (!cell.set) continue;
    cell.set = false;
    take(pixels + static_cast<size_t>(col - 1) * cellWidth_, cell);
  }
  strip.notedFirst = kNoColumn;
  strip.notedLast = 0;
}

void TextLayer::DrawNoted(int row) {
  TakeNoted(row, [this](uint32_t* dst, const Noted& cell) { DrawCell(dst, SourceOf(cell)); });
}

void TextLayer::DropNoted(int row, int col1, int col2) {
  const size_t slot = slots_[row - 1];
  Strip& strip = strips_[slot];
  const int last = std::min(col2, strip.notedLast);
  for (int col = std::max(col1, strip.notedFirst); col <= last; ++col) {
    noted_[slot * cols_ + col - 1].set = false;
  }
  if (col2 >= strip.notedLast) strip.notedLast = std::min(strip.notedLast, col1 - 1);
  if (col1 <= strip.notedFirst) strip.notedFirst = std::max(strip.notedFirst, col2 + 1);
}

int TextLayer::SchemeOf(CellColours colours, int fontStyle) {
  const uint64_t key = SchemeKey(colours, fontStyle);
  if (key == lastKey_) return last_;
  const uint32_t fill = PixelOf(colours.Fill), glyph = PixelOf(colours.Glyph);
  int scheme = cells_.SchemeOf(key, fill, glyph);
  if (scheme < 0) {  // the batch pins every scheme: it is drawn, and a new one begins
    DrawGathered();
    cells_.BeginBatch();
    scheme = cells_.SchemeOf(key, fill, glyph);
  }
  lastKey_ = key;
  last_ = scheme;
  return scheme;
}

TextLayer::Source TextLayer::SourceOf(const Noted& cell) {
  const int scheme = SchemeOf(cell.colours, cell.fontStyle);
  if (const uint32_t* ready = cells_.Ready(scheme, cell.byte)) return {ready, nullptr, nullptr};
  const uint8_t* coverage = Coverage(cell.byte, cell.fontStyle);
  const uint32_t* ramp = cells_.Ramp(scheme);
  uint32_t* fresh = cells_.MakeReady(scheme, cell.byte);
  if (!fresh) return {nullptr, coverage, ramp};
  BlendCell(fresh, cellWidth_, coverage, cellWidth_, cellHeight_, ramp);
  return {fresh, nullptr, nullptr};
}

void TextLayer::DrawCell(uint32_t* dst, const Source& source) const {
  if (source.cell) return CopyCell(dst, source.cell);
  BlendCell(dst, Width(), source.coverage, cellWidth_, cellHeight_, source.ramp);
}

void TextLayer::CopyCell(uint32_t* dst, const uint32_t* cell) const {
  if (cellWidth_ < kSpecialisedWidths) {
    kCopiers[cellWidth_](dst, cell, cellHeight_, Width());
  } else {
    CopyCellAnyWidth(dst, cell, cellWidth_, cellHeight_, Width());
  }
}

bool TextLayer::HasReadyCell(uint8_t byte, CellColours colours, int fontStyle) const {
  return cells_.Holds(SchemeKey(colours, fontStyle), byte);
}

void TextLayer::FillColumns(int row, int col1, int col2, uint32_t pixel) {
  uint32_t* first = &pixels_[Slot(row)] + static_cast<size_t>(col1 - 1) * cellWidth_;
  FillLines(first, (col2 - col1 + 1) * cellWidth_, cellHeight_, Width(), pixel);
}

void TextLayer::Materialise(int row, int col) {
  Strip& strip = StripOf(row);
  if (strip.realCols >= col) return;
  FillColumns(row, strip.realCols + 1, col, strip.tailPixel);
  strip.realCols = col;
}

void TextLayer::BlankTail(int row, int col1, uint32_t pixel) {
  DropNoted(row, col1, cols_);
  Materialise(row, col1 - 1);
  Strip& strip = StripOf(row);
  strip.realCols = col1 - 1;
  strip.tailPixel = pixel;
}

void TextLayer::FillCells(int col1, int row1, int col2, int row2, PaletteColour fill) {
  for (int r = row1; r <= row2; ++r) {
    if (col2 == cols_) {
      BlankTail(r, col1, PixelOf(fill));
    } else {
      DropNoted(r, col1, col2);
      Materialise(r, col2);
      FillColumns(r, col1, col2, PixelOf(fill));
    }
  }
  MarkDirty(row1, row2);
}

void TextLayer::ScrollRows(int col1, int row1, int col2, int row2, int dir, PaletteColour fill) {
  const int vacated = dir > 0 ? row2 : row1;
  if (col1 == 1 && col2 == cols_) {
    auto first = slots_.begin() + (row1 - 1);
    auto last = slots_.begin() + row2;
    if (dir > 0) {
      std::rotate(first, first + 1, last);
    } else {
      std::rotate(first, last - 1, last);
    }
  } else {
    const size_t x = static_cast<size_t>(col1 - 1) * cellWidth_;
    const size_t bytes = static_cast<size_t>(col2 - col1 + 1) * cellWidth_ * sizeof(uint32_t);
    for (int r = row1; r <= row2; ++r) {
      Materialise(r, col2);
      DrawNoted(r);
    }
    auto copyRow = [&](int from, int to) {
      for (int y = 0; y < cellHeight_; ++y) {
        const size_t line = static_cast<size_t>(y) * Width() + x;
        std::memcpy(&pixels_[Slot(to) + line], &pixels_[Slot(from) + line], bytes);
      }
    };
    if (dir > 0) {
      for (int r = row1; r < row2; ++r) copyRow(r + 1, r);
    } else {
      for (int r = row2; r > row1; --r) copyRow(r - 1, r);
    }
  }
  FillCells(col1, vacated, col2, vacated, fill);
  MarkDirty(row1, row2);
}

void TextLayer::ShiftCells(int col1, int col2, int row, int dir, PaletteColour fill) {
  Materialise(row, col2);
  DrawNoted(row);
  const int moved = (col2 - col1) * cellWidth_;
  const int left = (col1 - 1) * cellWidth_;
  uint32_t* line = &pixels_[Slot(row)];
  for (int y = 0; y < cellHeight_; ++y, line += Width()) {
    if (dir < 0) {
      std::memmove(line + left, line + left + cellWidth_, moved * sizeof(uint32_t));
    } else {
      std::memmove(line + left + cellWidth_, line + left, moved * sizeof(uint32_t));
    }
  }
  const int vacated = dir < 0 ? col2 : col1;
  FillColumns(row, vacated, vacated, PixelOf(fill));
  MarkDirty(row, row);
}

const uint8_t* TextLayer::Coverage(uint8_t byte, int fontStyle) {
  Masks& masks = masks_[fontStyle & (kStyles - 1)];
  // Not zeroed: a glyph's mask is written whole before it is read.
  if (!masks.coverage) {
    masks.coverage = std::make_unique_for_overwrite<uint8_t[]>(256 * cellPixels_);
  }
  uint8_t* coverage = &masks.coverage[byte * cellPixels_];
  if (!masks.ready[byte]) {
    rasterizer_.Render(glyphs_[byte], fontStyle, cellWidth_, cellHeight_, coverage);
    masks.ready[byte] = true;
  }
  return coverage;
}

}  // namespace vekta

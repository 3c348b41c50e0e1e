/*
 * Builds the text row by row from the screen's mirror, with columns and rows counted from 1.
 */
#include "transfer/snapshot_text.h"

namespace vekta {
namespace {

std::string RowText(const TextScreen& screen, int row) {
  std::string line;
  for (int col = 1; col <= screen.Cols(); ++col) {
    const uint8_t c = screen.MirrorAt(col, row);
    line += static_cast<char>(c < 32 ? ' ' : c);
  }
  while (!line.empty() && static_cast<uint8_t>(line.back()) <= 32) line.pop_back();
  return line;
}

}  // namespace

std::string SnapshotText(const TextScreen& screen) {
  std::string text;
  // Blank rows above the last text stay as empty lines; a wholly blank screen gives an empty
  // string.
  for (int row = 1; row <= screen.Rows(); ++row) text += RowText(screen, row) + '\n';
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace vekta

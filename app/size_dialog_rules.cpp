#include "app/size_dialog_rules.h"

#include <cstdint>

namespace vekta {

const std::string kTooLargeForMonitor = "\r      Too Many Columns or Rows to Fit Monitor      \r";

SizeVerdict JudgeSize(const SizeChoice& c, int cols, int rows) {
  // A damaged record can hold cells large enough to overflow a 32-bit product.
  if (int64_t{cols} * c.CellWidth > c.MaxTextWidth ||
      int64_t{rows} * c.CellHeight > c.MaxTextHeight) {
    return SizeVerdict::TooLarge;
  }
  return cols == c.Cols && rows == c.Rows ? SizeVerdict::Unchanged : SizeVerdict::Changed;
}

}  // namespace vekta

/*
 * Builds a title and a fixed-length bar, clamping the filled part so that neither run gets a
 * negative length.
 */
#include "sound/volume_notice.h"

#include <algorithm>

#include "sound/bell_requests.h"

namespace vekta {

std::string VolumeNoticeText(int volume) {
  constexpr int kMarks = 100 / BellRequests::kVolumeStep;
  const int filled = std::clamp(volume / BellRequests::kVolumeStep, 0, kMarks);
  return "BELL volume:\n" + std::string(filled, '|') + std::string(kMarks - filled, '-');
}

}  // namespace vekta

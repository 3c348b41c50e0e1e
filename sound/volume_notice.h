// The notice the volume keys show: a title and a bar of twenty marks, one per step of the volume.
#pragma once

#include <string>

namespace vekta {

inline constexpr int kVolumeNoticeMs = 3000;

std::string VolumeNoticeText(int volume);

}  // namespace vekta

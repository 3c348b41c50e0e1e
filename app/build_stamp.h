// When this program was built, and the release text derived from it: the ISO year and week of
// the build date.
#pragma once

#include <string>
#include <string_view>

namespace vekta {

struct BuildStamp {
  int Year = 0, Month = 0, Day = 0;
  int Hour = 0, Minute = 0;
};

// From the compiler's date ("Jan  4 2026") and time ("13:05:59").
BuildStamp ParseBuildStamp(std::string_view date, std::string_view time);

// This build's stamp.
BuildStamp ThisBuild();

// "%.4d.%.2d" of the ISO year and ISO week of the stamp's date.
std::string ReleaseStringOf(const BuildStamp& stamp);

// ReleaseString: this build's release text.
std::string ReleaseString();

}  // namespace vekta

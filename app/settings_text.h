// The settings file's text: 35 lines, one value each, ended by LF.
#pragma once

#include <string>
#include <string_view>

#include "app/app_settings.h"

namespace vekta {

inline constexpr std::string_view kSettingsTag = "v6B";

std::string FormatSettings(const AppSettings& settings);

enum class SettingsRead {
  Missing,    // no file: nothing changed
  Refused,    // not our format: nothing changed
  Malformed,  // the values before the fault are stored
  Complete,
};

// Stores each value as soon as its line is read. A file that ends early reads its missing text
// lines as empty and its missing number lines as 0, but a missing palette line is a fault.
SettingsRead ParseSettings(std::string_view text, AppSettings& settings);

}  // namespace vekta

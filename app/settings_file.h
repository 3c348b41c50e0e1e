// Where the settings file lives, reading it whole, and writing it so that a failed write
// leaves the previous settings intact.
#pragma once

#include <string>

#include "app/app_settings.h"
#include "app/settings_text.h"
#include "base/atomic_file.h"

namespace vekta {

// The user's configuration folder: XDG_CONFIG_HOME, else HOME's ".config"; the arguments are
// those variables' values, null when unset.
std::string SettingsPath(const char* xdgConfigHome, const char* home);

// A path that is not a file (links followed) reads as Missing.
SettingsRead ReadSettingsFile(const std::string& path, AppSettings& settings);

enum class SettingsWrite { Written, FolderFailed, FileFailed };

// Creates the folder and its parents as needed.
SettingsWrite WriteSettingsFile(const std::string& path, const AppSettings& settings,
                                WriteCall write = ::write);

// What the user is told about a failed write ("\r" breaks the line); empty when it was written.
std::string SettingsWriteMessage(SettingsWrite result, const std::string& path);

}  // namespace vekta

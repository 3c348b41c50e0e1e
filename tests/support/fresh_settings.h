// Windows read the settings file when they are built and write it when they go, so windows of
// one test binary would hand their colours and sizes on to the next. A test that expects the
// defaults starts without the file, in a private folder even when run by hand.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/settings_file.h"

namespace vekta::testing {

inline void StartWithoutSettings() {
  const char* dir = std::getenv("XDG_CONFIG_HOME");
  if (dir == nullptr || *dir == '\0') {
    const std::string own = "/tmp/vekta-test-config-" + std::to_string(::getpid());
    ::setenv("XDG_CONFIG_HOME", own.c_str(), 1);
  }
  std::filesystem::remove(SettingsPath(std::getenv("XDG_CONFIG_HOME"), ""));
}

}  // namespace vekta::testing

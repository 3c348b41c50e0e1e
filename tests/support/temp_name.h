// Names for the files a test makes in the temporary folder.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace vekta::testing {

// A name in the temporary folder no other file of this test process has.
inline std::string TempName(const std::string& stem) {
  static std::atomic<int> count{0};
  return (std::filesystem::temp_directory_path() /
          (stem + std::to_string(::getpid()) + "-" + std::to_string(count++)))
      .string();
}

}  // namespace vekta::testing

// What the About box says: the program, its release, when and with what it was built, and the
// platform it was built for.
#pragma once

#include <string>

#include "app/build_stamp.h"

namespace vekta {

struct BuildTools {
  std::string CompilerId, CompilerVersion;  // as CMake names them: "GNU", "Clang" ...
  std::string CMakeVersion, QtVersion;
  std::string System, Processor;
};

// The tools of this build, as CMake found them.
BuildTools ThisBuildTools();

struct AboutTexts {
  std::string Name;
  std::string Release;  // "release : 2026.01"
  std::string Author;
  std::string Compiled;                 // "compiled :\n2026/01/04  at  13:05"
  std::string ToolNames, ToolVersions;  // lines that stand side by side
  std::string Platform;                 // "Linux  /  x86_64"
};

AboutTexts AboutTextsOf(const BuildStamp& stamp, const BuildTools& tools);

}  // namespace vekta

/*
 * Turns a build stamp and the build's tool strings into the finished texts of the About box. The
 * texts depend on the two arguments alone, so any date and tool set can be tried without a
 * rebuild.
 */
#include "app/about_texts.h"

#include <cstdio>

#include "app/build_tools.h"

namespace vekta {
namespace {

std::string CompilerName(const std::string& id) {
  return id == "GNU" ? "GCC" : id;
}

std::string Compiled(const BuildStamp& s) {
  // The usual text takes 32 characters; snprintf would cut a longer one instead of overrunning the
  // buffer.
  char text[64];
  std::snprintf(text, sizeof text, "compiled :\n%.4d/%.2d/%.2d  at  %.2d:%.2d", s.Year, s.Month,
                s.Day, s.Hour, s.Minute);
  return text;
}

}  // namespace

BuildTools ThisBuildTools() {
  return {build::kCompilerId, build::kCompilerVersion, build::kCMakeVersion,
          build::kQtVersion,  build::kSystem,          build::kProcessor};
}

AboutTexts AboutTextsOf(const BuildStamp& stamp, const BuildTools& tools) {
  AboutTexts texts;
  texts.Name = "Vektalink";
  texts.Release = "release : " + ReleaseStringOf(stamp);
  texts.Author = "a serial terminal for boards\nthat speak BASIC";
  texts.Compiled = Compiled(stamp);
  // Line n here belongs to line n of ToolVersions, so a new tool needs a line in both.
  texts.ToolNames = CompilerName(tools.CompilerId) + "\nCMake\nQt";
  texts.ToolVersions =
      " :  " + tools.CompilerVersion + "\n :  " + tools.CMakeVersion + "\n :  " + tools.QtVersion;
  texts.Platform = tools.System + "  /  " + tools.Processor;
  return texts;
}

}  // namespace vekta

/*
 * Checks the strings shown about a build against a fixed stamp and toolset, so the expected text
 * does not depend on the machine. One last test reads the real tool values of the running build
 * instead and can therefore only check their form, apart from the system, which must be Linux.
 */
#include "app/about_texts.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

const BuildTools kTools{"GNU", "12.2.0", "3.25.1", "6.4.2", "Linux", "aarch64"};

TEST(AboutTextsTest, ShowTheBuildDateTimeAndRelease) {
  const AboutTexts texts = AboutTextsOf({2026, 1, 4, 9, 5}, kTools);
  EXPECT_EQ(texts.Name, "Vektalink");
  EXPECT_EQ(texts.Release, "release : 2026.01");
  EXPECT_EQ(texts.Compiled, "compiled :\n2026/01/04  at  09:05");
}

// The names and the versions stand side by side, so their lines must pair up.
TEST(AboutTextsTest, ToolNamesPairWithTheirVersions) {
  const AboutTexts texts = AboutTextsOf({2026, 1, 4, 9, 5}, kTools);
  EXPECT_EQ(texts.ToolNames, "GCC\nCMake\nQt");
  EXPECT_EQ(texts.ToolVersions, " :  12.2.0\n :  3.25.1\n :  6.4.2");
  // GNU is shown as GCC, while Clang keeps its own name.
  BuildTools clang = kTools;
  clang.CompilerId = "Clang";
  EXPECT_EQ(AboutTextsOf({2026, 1, 4, 9, 5}, clang).ToolNames, "Clang\nCMake\nQt");
  EXPECT_EQ(texts.Platform, "Linux  /  aarch64");
}

TEST(AboutTextsTest, ThisBuildNamesRealTools) {
  const BuildTools tools = ThisBuildTools();
  EXPECT_FALSE(tools.CompilerId.empty());
  EXPECT_NE(tools.CompilerVersion.find('.'), std::string::npos);
  EXPECT_NE(tools.CMakeVersion.find('.'), std::string::npos);
  EXPECT_EQ(tools.System, "Linux");
  EXPECT_FALSE(tools.Processor.empty());
}

}  // namespace
}  // namespace vekta

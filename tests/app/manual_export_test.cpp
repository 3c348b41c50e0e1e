/*
 * Checks how a manual is written to a file: byte for byte, over nothing that exists, and with no
 * leftovers after a failure. The tests that write work in a temporary folder, made in SetUp and
 * removed with its contents in TearDown.
 */
#include "app/manual_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/temp_name.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
  // Binary mode and stream-buffer iterators give back each byte, whitespace and zeros included.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ManualExportTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  const std::string folder_ = testing::TempName("vekta-manual-");
  // The length is given because the text holds a zero byte; without it the string would end after
  // the ninth character.
  const std::string manual_ = std::string("%PDF-1.7\n\0binary\r\n%%EOF\n", 25);
};

TEST(ManualPathTest, ProposesTheDesktopOfTheHomeFolder) {
  EXPECT_EQ(ProposedManualPath("/home/ada"), "/home/ada/Desktop/Zivodezuda.pdf");
  EXPECT_EQ(ProposedManualPath("/home/ada/"), "/home/ada/Desktop/Zivodezuda.pdf");
}

TEST_F(ManualExportTest, WritesTheBytesUnchangedAndNeverOverwrites) {
  const std::string path = folder_ + "/manual.pdf";
  EXPECT_EQ(WriteManual(path, manual_), ExportOutcome::Written);
  EXPECT_EQ(Contents(path), manual_);
  // Different bytes, so that an overwrite would show in the contents.
  EXPECT_EQ(WriteManual(path, "other"), ExportOutcome::AlreadyExists);
  EXPECT_EQ(Contents(path), manual_);
}

// A link pointing nowhere is still a name the user has taken.
TEST_F(ManualExportTest, ADanglingLinkIsAFileThere) {
  const std::string path = folder_ + "/link.pdf";
  fs::create_symlink(folder_ + "/nowhere", path);
  EXPECT_EQ(WriteManual(path, manual_), ExportOutcome::AlreadyExists);
  // Writing through the link would have created its target.
  EXPECT_FALSE(fs::exists(folder_ + "/nowhere"));
}

TEST_F(ManualExportTest, AFailedWriteLeavesNothing) {
  const std::string missing = folder_ + "/Desktop/manual.pdf";
  EXPECT_EQ(WriteManual(missing, manual_), ExportOutcome::WriteFailed);
  EXPECT_FALSE(fs::exists(folder_ + "/Desktop"));
  // With the trailing slash the path names the folder itself, which exists.
  EXPECT_EQ(WriteManual(folder_ + "/", manual_), ExportOutcome::AlreadyExists);
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST(ManualExportMessageTest, FailuresHaveTheirMessages) {
  EXPECT_EQ(ExportMessage(ExportOutcome::Written), "");
  EXPECT_EQ(ExportMessage(ExportOutcome::AlreadyExists),
            "\r      Error :  File Already Exists      \r");
  EXPECT_EQ(ExportMessage(ExportOutcome::WriteFailed),
            "\r      Error :  Unable to Write File      \r");
}

}  // namespace
}  // namespace vekta

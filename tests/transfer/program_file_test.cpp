// Program files: a save that fails at any point leaves the file that was there, and no stray
// temporary file; one that succeeds keeps the old file's permissions.
#include "transfer/program_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace vekta {
namespace {

namespace fs = std::filesystem;

class ProgramFile : public ::testing::Test {
 protected:
  ProgramFile() { fs::create_directories(folder_); }
  ~ProgramFile() override { fs::remove_all(folder_); }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  // Counts whatever lies in the folder, so a temporary file left beside the program raises the
  // result.
  long FilesInFolder() const {
    return std::distance(fs::directory_iterator(folder_), fs::directory_iterator());
  }

  // Tests of one process share this path, and the destructor removes it, so the next test starts
  // from zero files. The process id keeps parallel runs apart.
  const fs::path folder_ =
      fs::temp_directory_path() / ("vekta-program-file-" + std::to_string(::getpid()));
};

TEST_F(ProgramFile, WritesAndReadsBackByteForByte) {
  std::string bytes = "10 PRINT \"A\"\r\n";
  // The length is given because the literal starts with NUL; without it the string would be built
  // empty.
  bytes += std::string("\0\x1a\xff", 3);
  ASSERT_TRUE(WriteProgramFile(PathOf("a.bas"), bytes));
  std::string back;
  ASSERT_TRUE(ReadProgramFile(PathOf("a.bas"), back));
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(ProgramFile, OverwritingKeepsTheOldFilesPermissions) {
  std::ofstream(PathOf("a.bas")) << "old";
  // Mode 0640. Under the common umask 022 a new file gets 0644, so finding 0640 afterwards means
  // the mode was carried over.
  fs::permissions(PathOf("a.bas"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteProgramFile(PathOf("a.bas"), "new"));
  EXPECT_EQ(fs::status(PathOf("a.bas")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProgramFile, AWriteCutShortLeavesTheOldFileAndNoTemporaryOne) {
  std::ofstream(PathOf("a.bas")) << "20 OLD\r\n";
  // A full disk, for anyone: writes beyond 64 bytes fail.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  // Just the soft limit goes down. The hard limit stays, so the process may raise the soft one
  // again without privileges.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result waits in a variable so that the limit is lifted before a check prints: output
  // redirected to a file would fall under the same limit.
  const bool written = WriteProgramFile(PathOf("a.bas"), std::string(1000, 'x'));
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(written);
  std::string old;
  ASSERT_TRUE(ReadProgramFile(PathOf("a.bas"), old));
  EXPECT_EQ(old, "20 OLD\r\n");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(ProgramFile, WhatCannotBeReadOrWrittenFails) {
  // Filled beforehand to show that a failed read empties its output.
  std::string bytes = "left over";
  EXPECT_FALSE(ReadProgramFile(PathOf("missing.bas"), bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(ReadProgramFile(folder_.string(), bytes)) << "a folder";
  EXPECT_FALSE(WriteProgramFile(PathOf("no-such-folder/a.bas"), "x"));
  EXPECT_EQ(FilesInFolder(), 0);
}

}  // namespace
}  // namespace vekta

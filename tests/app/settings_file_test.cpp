/*
 * Exercises the settings file on a real disk: where it lies, what is reported when it cannot be
 * read or written, and that a failed save keeps the previous file. Each fixture test works in its
 * own temporary folder, removed afterwards. Write failures are provoked by things standing in the
 * way or by a replacement write function handed to WriteSettingsFile.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vekta {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct SettingsFileTest : ::testing::Test {
  SettingsFileTest() {
    // mkdtemp writes the unique name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char name[] = "/tmp/vekta-settings-XXXXXX";
    folder = mkdtemp(name);
    // The config folder does not exist yet, so a successful write has to create it first.
    path = (folder / "config" / "Vektalink.cfg").string();
  }
  ~SettingsFileTest() override { fs::remove_all(folder); }
  fs::path folder;
  std::string path;
};

// A null or an empty config home both fall back to .config under the home folder, and a trailing
// slash is not doubled.
TEST(SettingsPathTest, ConfigHomeFirstThenHome) {
  EXPECT_EQ(SettingsPath("/x/conf", "/home/u"), "/x/conf/Vektalink.cfg");
  EXPECT_EQ(SettingsPath("/x/conf/", "/home/u"), "/x/conf/Vektalink.cfg");
  EXPECT_EQ(SettingsPath("", "/home/u"), "/home/u/.config/Vektalink.cfg");
  EXPECT_EQ(SettingsPath(nullptr, "/home/u/"), "/home/u/.config/Vektalink.cfg");
}

TEST(SettingsMessageTest, TheTwoFailuresWordForWord) {
  EXPECT_EQ(SettingsWriteMessage(SettingsWrite::FolderFailed, "/a/b/Vektalink.cfg"),
            "\r      Failed to create config directory:      \r      /a/b/      \r");
  EXPECT_EQ(SettingsWriteMessage(SettingsWrite::FileFailed, "/a/b/Vektalink.cfg"),
            "\r      Failed to write to config file:      \r      /a/b/Vektalink.cfg      \r");
  EXPECT_EQ(SettingsWriteMessage(SettingsWrite::Written, "/a/b/Vektalink.cfg"), "");
}

TEST_F(SettingsFileTest, WriteCreatesTheFoldersAndReadsBack) {
  AppSettings written;
  written.Cols = 120;
  written.FontPoints = 12;
  ASSERT_EQ(WriteSettingsFile(path, written), SettingsWrite::Written);
  AppSettings read;
  EXPECT_EQ(ReadSettingsFile(path, read), SettingsRead::Complete);
  EXPECT_EQ(read, written);
}

TEST_F(SettingsFileTest, NoFileOrAFolderReadsAsMissing) {
  AppSettings read;
  EXPECT_EQ(ReadSettingsFile(path, read), SettingsRead::Missing);
  // This puts a folder at the very path of the file.
  fs::create_directories(path);
  EXPECT_EQ(ReadSettingsFile(path, read), SettingsRead::Missing);
  EXPECT_EQ(read, AppSettings());
}

// Permissions do not bind the root user that tests may run as; a file in the way does.
TEST_F(SettingsFileTest, AFolderThatCannotBeMadeIsReported) {
  // The temporary stream closes at the end of the statement, leaving a plain file where the config
  // folder would have to go.
  std::ofstream(folder / "config") << "in the way";
  EXPECT_EQ(WriteSettingsFile(path, AppSettings()), SettingsWrite::FolderFailed);
}

// The disk fills after the first 100 bytes.
ssize_t FullAfter100(int fd, const void* data, size_t size) {
  // The count lives on between calls, since one save may write in several pieces. A negative
  // descriptor starts it again.
  static size_t total = 0;
  if (fd < 0) total = 0;
  if (total >= 100) {
    errno = ENOSPC;
    return -1;
  }
  // Near the limit this is a short write: with 60 bytes taken and 80 asked for, 40 go through and
  // the next call fails with ENOSPC.
  const size_t n = std::min(size, 100 - total);
  total += n;
  return write(fd, data, n);
}

TEST_F(SettingsFileTest, AWriteThatFailsPartWayLeavesTheOldFile) {
  AppSettings old;
  old.Cols = 100;
  ASSERT_EQ(WriteSettingsFile(path, old), SettingsWrite::Written);
  const std::string before = Contents(path);
  AppSettings changed;
  changed.Cols = 150;
  // Resets the count, which would otherwise carry over from an earlier run in the same process.
  // The sixteen palette lines alone take 144 bytes, so the save is sure to hit the limit.
  FullAfter100(-1, nullptr, 0);
  EXPECT_EQ(WriteSettingsFile(path, changed, FullAfter100), SettingsWrite::FileFailed);
  EXPECT_EQ(Contents(path), before);
  // Nothing is left beside it either.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1);
}

TEST_F(SettingsFileTest, AFolderInThePlaceOfTheFileIsReported) {
  fs::create_directories(fs::path(path) / "inside");
  EXPECT_EQ(WriteSettingsFile(path, AppSettings()), SettingsWrite::FileFailed);
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace vekta

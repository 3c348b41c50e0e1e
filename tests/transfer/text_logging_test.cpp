/*
 * Feeds bytes to a test terminal and compares what its text log leaves in a file on disk. The
 * fixture gives each test its own folder and reaches the log through the terminal, so bytes go
 * through ReceiveAll before they are logged. Failures show either as a link error code or just as
 * an inactive log. The last test turns a screen into plain text instead.
 */
#include "transfer/text_logging.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/fakes.h"
#include "transfer/snapshot_text.h"

namespace vekta {
namespace {

using testing::TestTerminal;

// Opens the file afresh, so it sees what has reached the file and not what the log still buffers.
// Binary mode keeps CR and LF as they are.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct LoggingTest : ::testing::Test {
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("vekta-log-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    path = (dir / "session.txt").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Receive(std::string_view bytes) { t.T->ReceiveAll(bytes); }

  TestTerminal t;
  // Refers into t, which must therefore be declared first.
  TextLogging& log = t.T->Log;
  std::filesystem::path dir;
  std::string path;
};

TEST_F(LoggingTest, OnlyPlainTextReachesTheFile) {
  struct Case {
    const char* name;
    std::string received;
    std::string logged;
  };
  // The VT and FF literals are split because a hex escape takes every hex digit that follows:
  // "\x0bb" would be read as one escape.
  const Case cases[] = {
      {"a listed line", "10 PRINT 1\r\n", "10 PRINT 1\r\n"},
      {"a colour sequence leaves no trace", "\x1b[31;1mred\x1b[0m\r\n", "red\r\n"},
      {"VT and FF move the cursor but write nothing",
       "a\x0b"
       "b\x0c"
       "c\r\n",
       "abc\r\n"},
      {"tabs stay, BS, BEL and DEL go", "x\ty\b\x07\x7fz\r\n", "x\tyz\r\n"},
      {"bytes from 128 up go", "\xe9t\xc3\xa9\r\n", "t\r\n"},
  };
  for (const Case& c : cases) {
    // Each case reuses the path, so Start has to replace the old contents; the second case would
    // otherwise still find "10 PRINT 1" in the file.
    log.Start(path);
    ASSERT_TRUE(log.Active()) << c.name;
    Receive(c.received);
    log.Stop();
    EXPECT_EQ(FileText(path), c.logged) << c.name;
  }
}

TEST_F(LoggingTest, ResumingAppendsToTheSameFileWhatArrivesAfterIt) {
  log.Start(path);
  Receive("first\r\n");
  log.Toggle();
  EXPECT_FALSE(log.Active());
  Receive("not logged\r\n");
  log.Toggle();
  EXPECT_TRUE(log.Active());
  Receive("second\r\n");
  log.Stop();
  EXPECT_EQ(FileText(path), "first\r\nsecond\r\n");
}

TEST_F(LoggingTest, EveryCompletedLineIsOnDiskWhileLogging) {
  log.Start(path);
  Receive("done\r\npart");
  // The expected text stops at the CR: the line reaches the disk there, while its LF and "part"
  // are still to be written.
  EXPECT_EQ(FileText(path), "done\r");
}

TEST_F(LoggingTest, ResumingBeforeAnyFileWasChosenDoesNothing) {
  log.Toggle();
  EXPECT_FALSE(log.Active());
  EXPECT_EQ(t.T->Link.TakeLinkError().Code, kErrorNone);
}

TEST_F(LoggingTest, FilesThatCannotBeOpenedAreReportedAndLeaveLoggingOff) {
  log.Start((dir / "no-such-folder" / "x.txt").string());
  EXPECT_FALSE(log.Active());
  EXPECT_EQ(t.T->Link.TakeLinkError().Code, kErrorLogCreate);

  log.Start(path);
  // Stop keeps the path bound, which is what lets Resume try it again below and fail with the
  // append code instead of the create code.
  log.Stop();
  std::filesystem::remove_all(dir);  // the bound file's folder is gone
  log.Resume();
  EXPECT_FALSE(log.Active());
  EXPECT_EQ(t.T->Link.TakeLinkError().Code, kErrorLogAppend);
}

// A file that may grow no further (a full disk, a quota) stops logging at the failed line end,
// without a word, and keeps every line written before it.
TEST_F(LoggingTest, AFullDiskStopsLoggingAndKeepsWhatWasWritten) {
  log.Start(path);
  Receive("kept\r\n");
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process; ignored, it lets the write fail with an error
  // instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = old;
  // "kept\r\n" is exactly 6 bytes, so the first byte of the next line is already too much.
  limited.rlim_cur = 6;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  Receive("this line does not fit\r\nnor this\r\n");
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(log.Active());
  EXPECT_EQ(t.T->Link.TakeLinkError().Code, kErrorNone);
  EXPECT_EQ(FileText(path), "kept\r\n");
  Receive("the screen goes on\r\n");
  // Rows count from 1: the three lines before this one fill rows 1 to 3, including the two that
  // never reached the file.
  EXPECT_EQ(t.T->Screen.MirrorRowText(4), "the screen goes on");
}

TEST(SnapshotText, RowsLoseTrailingBlanksAndTheEmptyRowsAtTheEnd) {
  TestTerminal t(40, 16);
  t.T->ReceiveAll("  indented  \r\n\r\nthird\r\n");
  // Leading blanks and the empty row in the middle stay, and no LF follows the last row.
  EXPECT_EQ(SnapshotText(t.T->Screen), "  indented\n\nthird");
  TestTerminal empty(40, 16);
  EXPECT_EQ(SnapshotText(empty.T->Screen), "");
}

}  // namespace
}  // namespace vekta

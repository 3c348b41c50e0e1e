// vektalink-headless --port against a pseudo-terminal standing for the board.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/pseudo_terminal.h"

extern char** environ;

namespace vekta {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The runner started with its output captured in files.
class Headless {
 public:
  explicit Headless(const std::vector<std::string>& args) : args_{std::string(VEKTALINK_HEADLESS)} {
    args_.insert(args_.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : args_) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
  }
  ~Headless() {
    fs::remove(out_);
    fs::remove(err_);
  }
  int Wait() {
    int status = 0;
    EXPECT_EQ(waitpid(pid_, &status, 0), pid_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Out() const { return ReadFile(out_); }
  std::string Err() const { return ReadFile(err_); }

 private:
  std::vector<std::string> args_;
  pid_t pid_ = -1;
  std::string stem_ =
      (fs::temp_directory_path() / ("vekta-headless-" + std::to_string(::getpid()))).string();
  std::string out_ = stem_ + ".out", err_ = stem_ + ".err";
};

class Board : public ::testing::Test {
 protected:
  Board() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  // The runner has the device open once the board's side stops reporting a hang-up.
  bool WaitForTheRunnerToOpen() {
    for (int tries = 0; tries < 1000 && !board.SlaveOpen(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return board.SlaveOpen();
  }
  std::string ReadUntilQuiet() { return board.Read(SIZE_MAX, 500); }

  testing::PseudoTerminal board;
  const std::string& path = board.Path;
};

TEST_F(Board, ShowsWhatTheBoardPrintsAndSendsAFileUntilTheBoardGoesAway) {
  const fs::path send = fs::temp_directory_path() / ("vekta-send-" + std::to_string(::getpid()));
  std::ofstream(send) << "10 PRINT \"HI\"\r";
  Headless run({"--port", path, "--baud", "115200", "--cols", "40", "--rows", "16", "--send",
                send.string(), "--stats"});
  ASSERT_TRUE(WaitForTheRunnerToOpen());
  const std::string typed = ReadUntilQuiet();
  ASSERT_TRUE(board.Write("Hello\r\nBoard\x05"));
  const std::string answer = ReadUntilQuiet();
  board.CloseMaster();
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  fs::remove(send);

  EXPECT_EQ(typed, "10 PRINT \"HI\"\r");
  EXPECT_EQ(answer, "\x06") << "the ENQ is answered through the device";
  std::istringstream out(run.Out());
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 18u) << run.Out();
  EXPECT_EQ(lines[0], "Hello");
  EXPECT_EQ(lines[1], "Board");
  EXPECT_EQ(lines[16], "cursor 2 6");
  EXPECT_TRUE(lines[17].starts_with("stats 13 bytes ")) << lines[17];
  EXPECT_TRUE(lines[17].ends_with(" bytes/s")) << lines[17];
}

TEST_F(Board, StopsAfterTheGivenSecondsWhileTheBoardStaysSilent) {
  const auto start = std::chrono::steady_clock::now();
  Headless run({"--port", path, "--baud", "9600", "--framing", "7-E-1", "--seconds", "1"});
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(run.Out().ends_with("cursor 1 1\n")) << run.Out();
}

TEST_F(Board, ADeviceThatCannotBeOpenedGivesOneErrorLine) {
  Headless run({"--port", "/dev/vektalink-no-such-device", "--baud", "115200"});
  EXPECT_EQ(run.Wait(), 1);
  // Qt may have a word of its own to say first.
  const std::string err = run.Err();
  const size_t lastLine = err.rfind('\n', err.size() - 2);
  EXPECT_EQ(err.substr(lastLine == std::string::npos ? 0 : lastLine + 1),
            "vektalink-headless: Failed to open serial port: /dev/vektalink-no-such-device\n");
  EXPECT_EQ(run.Out(), "");
}

}  // namespace
}  // namespace vekta

// vektalink-headless started as its own process, with the files it reads and writes, for the
// tests that run it against a board on a pseudo-terminal. The test target defines
// VEKTALINK_HEADLESS as the runner's path.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_name.h"

extern char** environ;

namespace vekta::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A file for --send, gone with the test.
class SendFile {
 public:
  explicit SendFile(const std::string& bytes) { std::ofstream(Path, std::ios::binary) << bytes; }
  ~SendFile() { fs::remove(Path); }
  const std::string Path = TempName("vekta-send-");
};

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
  std::string stem_ = TempName("vekta-headless-");
  std::string out_ = stem_ + ".out", err_ = stem_ + ".err";
};

}  // namespace vekta::testing

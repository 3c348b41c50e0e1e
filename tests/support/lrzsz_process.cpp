/*
 * Runs a program with its standard input and output on one end of a socket pair, while a relay
 * thread moves bytes between the other end and the line. The relay closes its own end and stops
 * when the program's side closes, a write to the line fails or the stop flag is raised. Once the
 * program has ended, its outcome stays in status_, which also tells that the pid has been reaped
 * and must not be signalled or waited for again.
 */
#include "tests/support/lrzsz_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace vekta::testing {

TempFolder::TempFolder() {
  // mkdtemp fills in the X's in place. On failure path_ stays empty, and the destructor then
  // removes nothing.
  std::string pattern = (std::filesystem::temp_directory_path() / "vekta-xmodem-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

LrzszProcess::LrzszProcess(const std::vector<std::string>& command, int fd,
                           const std::filesystem::path& folder)
    : errors_(folder / (command.front() + ".errors")) {
  int ends[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, ends[1], 0);
  posix_spawn_file_actions_adddup2(&files, ends[1], 1);
  // File actions run in the order added, so a relative folder still resolves here, before the
  // change of directory.
  posix_spawn_file_actions_addopen(&files, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
  if (::posix_spawnp(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&files);
  ::close(ends[1]);
  // With the parent's copy of the program's end closed, the program's exit reads as end of file
  // here. The same happens at once when the spawn failed.
  relay_ = std::thread([this, fd, socket = ends[0]] {
    Relay(fd, socket);
    ::close(socket);
  });
}

LrzszProcess::~LrzszProcess() {
  if (pid_ > 0 && !status_) End();
  stop_ = true;
  if (relay_.joinable()) relay_.join();
}

void LrzszProcess::End() {
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  status_ = -1;
}

// Until lrzsz has ended and all it wrote has gone to the line.
void LrzszProcess::Relay(int line, int socket) {
  pollfd ready[2] = {{line, POLLIN, 0}, {socket, POLLIN, 0}};
  char chunk[4096];
  while (!stop_) {
    // The time-out bounds how long a raised stop flag goes unnoticed.
    if (::poll(ready, 2, 20) <= 0) continue;
    if ((ready[1].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t n = ::read(socket, chunk, sizeof chunk);
      if (n <= 0) return;
      if (::write(line, chunk, static_cast<size_t>(n)) != n) return;
    }
    if ((ready[0].revents & POLLIN) != 0) {
      const ssize_t n = ::read(line, chunk, sizeof chunk);
      // Without MSG_NOSIGNAL, a program that has already gone would bring SIGPIPE down on the test
      // itself.
      if (n > 0) ::send(socket, chunk, static_cast<size_t>(n), MSG_NOSIGNAL);
    } else if (ready[0].revents != 0) {
      // No one has the device open: a hang-up, reported at once until someone does.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

std::optional<int> LrzszProcess::Wait(int timeoutMs) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (pid_ > 0 && !status_) {
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
      // A death by signal is told as shells do: SIGTERM, 15, gives 143.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    if (std::chrono::steady_clock::now() > giveUp) {
      End();
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Joining first means the program's last bytes are on the line before the caller sees the
  // status.
  if (relay_.joinable()) relay_.join();
  return status_;
}

std::string LrzszProcess::Errors() const {
  return FileBytes(errors_);
}

}  // namespace vekta::testing

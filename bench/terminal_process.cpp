#include "bench/terminal_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

namespace vekta::bench {
namespace {

namespace fs = std::filesystem;

// The fields of /proc/PID/stat after the command name, which may itself hold spaces; empty once
// the process is gone.
std::vector<std::string> StatFields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), {}};
  const size_t name = stat.rfind(')');
  if (name == std::string::npos) return {};
  std::istringstream words(stat.substr(name + 2));
  return {std::istream_iterator<std::string>(words), {}};
}

// Zombies count as gone: they hold nothing open and spend nothing. The state is not always
// there to read (not while the process is changing its program), but then it is not a zombie.
bool Alive(pid_t pid) {
  if (::kill(pid, 0) != 0) return false;
  const std::vector<std::string> f = StatFields(pid);
  return f.empty() || f[0] != "Z";
}

std::multimap<pid_t, pid_t> ChildrenOfEveryProcess() {
  std::multimap<pid_t, pid_t> children;
  std::error_code ignored;
  for (const fs::directory_entry& e : fs::directory_iterator("/proc", ignored)) {
    const std::string name = e.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::atoi(name.c_str());
    const std::vector<std::string> f = StatFields(pid);
    if (f.size() > 1) children.emplace(std::atoi(f[1].c_str()), pid);
  }
  return children;
}

// Only the living: the number of one that has ended may already be another's.
void Signal(const std::vector<pid_t>& pids, int signal) {
  for (pid_t p : pids) {
    if (Alive(p)) ::kill(p, signal);
  }
}

void ReapWhatHasEnded() {
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

}  // namespace

// Returns once the child runs the program: until then it is a copy of the bench, holding the
// bench's own descriptors of the device, and would seem to have opened it.
TerminalProcess::TerminalProcess(const std::vector<std::string>& argv) {
  int execed[2];
  if (::pipe2(execed, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setsid();  // the terminal's keyboard signals stay away from the bench
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(execed[1]);
  char ignored;
  while (::read(execed[0], &ignored, 1) < 0 && errno == EINTR) {
  }
  ::close(execed[0]);
}

bool TerminalProcess::Running() const {
  return pid_ > 0 && Alive(pid_);
}

std::vector<pid_t> TerminalProcess::Family() const {
  if (pid_ <= 0) return {};
  const std::multimap<pid_t, pid_t> children = ChildrenOfEveryProcess();
  std::vector<pid_t> family{pid_};
  for (size_t i = 0; i < family.size(); ++i) {
    auto [from, to] = children.equal_range(family[i]);
    for (auto c = from; c != to; ++c) family.push_back(c->second);
  }
  return family;
}

bool TerminalProcess::HasOpen(const std::string& path) const {
  std::error_code ignored;
  for (pid_t p : Family()) {
    for (const fs::directory_entry& fd :
         fs::directory_iterator("/proc/" + std::to_string(p) + "/fd", ignored)) {
      if (fs::read_symlink(fd.path(), ignored) == path) return true;
    }
  }
  return false;
}

long TerminalProcess::CpuTicks() const {
  long ticks = 0;
  for (pid_t p : Family()) {
    const std::vector<std::string> f = StatFields(p);
    if (f.size() > 12) ticks += std::atol(f[11].c_str()) + std::atol(f[12].c_str());
  }
  return ticks;
}

void TerminalProcess::Stop() {
  if (pid_ <= 0) return;
  const std::vector<pid_t> family = Family();
  Signal(family, SIGTERM);
  auto anyAlive = [&] {
    ReapWhatHasEnded();
    for (pid_t p : family) {
      if (Alive(p)) return true;
    }
    return false;
  };
  for (int tries = 0; tries < 100 && anyAlive(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Signal(family, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  for (int tries = 0; tries < 50 && anyAlive(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
}

void AdoptOrphans() {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

bool Installed(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace vekta::bench

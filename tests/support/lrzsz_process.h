// Debian's lrzsz (rx, sx) working on one side of a pseudo-terminal, in a folder of its own (in its
// restricted mode it takes only bare file names there), with what it prints on standard error
// kept in that folder. Its standard input and output are a socket whose bytes a thread carries
// to and from the line: on the line itself, lrzsz would set the modes of the device the terminal
// shares, and the flush it makes on its way out can drop its own last answer before the other
// side has read it.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vekta::testing {

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

class LrzszProcess {
 public:
  // Runs the program (rx or sx, with its arguments) in the folder, talking over the line fd.
  LrzszProcess(const std::vector<std::string>& command, int fd,
               const std::filesystem::path& folder);
  // Kills it if it is still running.
  ~LrzszProcess();
  LrzszProcess(const LrzszProcess&) = delete;
  LrzszProcess& operator=(const LrzszProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Its exit status, or nothing when it did not end within timeoutMs (it is then killed).
  std::optional<int> Wait(int timeoutMs);
  // What it printed on standard error, to explain a failure.
  std::string Errors() const;

 private:
  void Relay(int line, int socket);
  void End();

  pid_t pid_ = -1;
  std::optional<int> status_;
  std::atomic<bool> stop_{false};
  std::thread relay_;
  std::filesystem::path errors_;
};

}  // namespace vekta::testing

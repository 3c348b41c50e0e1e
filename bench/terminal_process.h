// A terminal program started for a measurement, with whatever it starts in turn (picocom inside
// st): the whole family is what a user runs, so it is what gets watched, charged and stopped.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vekta::bench {

class TerminalProcess {
 public:
  explicit TerminalProcess(const std::vector<std::string>& argv);
  ~TerminalProcess() { Stop(); }
  TerminalProcess(const TerminalProcess&) = delete;
  TerminalProcess& operator=(const TerminalProcess&) = delete;

  bool Running() const;
  // Whether any process of the family has the file at path open.
  bool HasOpen(const std::string& path) const;
  // utime + stime of the family, in clock ticks.
  long CpuTicks() const;
  // SIGTERM to the family, SIGKILL to whoever is left after two seconds; everyone is reaped.
  void Stop();

 private:
  std::vector<pid_t> Family() const;

  pid_t pid_ = -1;
};

// Makes this process the one that reaps the orphans of the terminals it starts, so that a
// program a terminal started does not outlive the measurement unseen.
void AdoptOrphans();
// Whether a program of that name can be run from PATH (or by its own path).
bool Installed(const std::string& program);

}  // namespace vekta::bench

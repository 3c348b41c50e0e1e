/*
 * A temporary file takes over the target's name only once its mode, bytes and flush have all
 * succeeded; a failure on the way deletes it and returns false.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vekta {
namespace {

// What a plain creat() would have given: read-write for all, less the process's umask.
mode_t NewFileMode() {
  // umask() tells the old mask only by setting a new one, so the next line puts it back.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes, WriteCall write) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A short write goes on: 4 of 10 bytes taken leaves 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, WriteCall write) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  struct stat existing {};
  const mode_t mode = stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
  const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, bytes, write) && fsync(fd) == 0;
  // Runs even when writing failed, so that the descriptor is not leaked.
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace vekta

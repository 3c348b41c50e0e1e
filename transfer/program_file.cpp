/*
 * Reads a file whole through a POSIX descriptor and leaves writing to the atomic file helper.
 */
#include "transfer/program_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/atomic_file.h"

namespace vekta {

bool ReadProgramFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char chunk[65536];
  ssize_t n = 0;
  while ((n = read(fd, chunk, sizeof chunk)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  // n is negative here only after a read error, so the part already appended is dropped and no
  // caller takes it for a whole program.
  if (n < 0) bytes.clear();
  return n == 0;
}

bool WriteProgramFile(const std::string& path, std::string_view bytes) {
  return WriteFileAtomically(path, bytes);
}

}  // namespace vekta

#include "tools/headless/headless_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace vekta {
namespace {

std::string Reason(const char* doing, const std::string& path, int error) {
  return std::string(doing) + " " + path + ": " + std::strerror(error);
}

}  // namespace

InputFile::InputFile(std::string path, size_t pieceSize)
    : path_(std::move(path)), piece_(pieceSize) {}

InputFile::~InputFile() {
  if (fd_ > STDIN_FILENO) ::close(fd_);
}

bool InputFile::Open() {
  fd_ = path_ == "-" ? STDIN_FILENO : ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0) {
    Fail(errno);
  } else if (S_ISDIR(status.st_mode)) {
    Fail(EISDIR);
  }
  return error_.empty();
}

// Fills the piece before handing it on, so that a pipe's short reads cut the input no
// differently from a file's.
std::string_view InputFile::Next() {
  size_t filled = 0;
  while (error_.empty() && filled < piece_.size()) {
    const ssize_t n = ::read(fd_, piece_.data() + filled, piece_.size() - filled);
    if (n == 0) break;
    if (n > 0) {
      filled += static_cast<size_t>(n);
    } else if (errno != EINTR) {
      Fail(errno);
    }
  }
  return error_.empty() ? std::string_view(piece_.data(), filled) : std::string_view();
}

bool InputFile::ReadRest(std::string& bytes) {
  for (std::string_view piece = Next(); !piece.empty(); piece = Next()) bytes += piece;
  return error_.empty();
}

void InputFile::Fail(int error) {
  error_ = Reason("cannot read", path_, error);
}

std::string WriteFile(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return Reason("cannot write", path, errno);
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  const int error = errno;
  if (std::fclose(file) != 0 || !written)
    return Reason("cannot write", path, written ? errno : error);
  return {};
}

}  // namespace vekta

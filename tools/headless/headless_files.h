// The runner's files: an input read in pieces, so memory stays flat however large it is, and
// outputs written whole, so a write that fails anywhere (a full disk, a path that cannot be
// created) is known.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vekta {

class InputFile {
 public:
  // path "-" reads standard input; pieces are pieceSize bytes except the last.
  InputFile(std::string path, size_t pieceSize);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // False, with Error() set, when the file cannot be opened or is a directory.
  bool Open();
  // The next piece; empty at the end and after a failed read, which sets Error().
  std::string_view Next();
  // Everything not yet read; false, with Error() set, when a read fails.
  bool ReadRest(std::string& bytes);
  // "cannot read PATH: reason" once the file could not be read; empty while it could.
  const std::string& Error() const { return error_; }

 private:
  void Fail(int error);

  std::string path_;
  int fd_ = -1;
  std::vector<char> piece_;
  std::string error_;
};

// Empty once the bytes are in the file; otherwise "cannot write PATH: reason".
std::string WriteFile(const std::string& path, std::string_view bytes);

}  // namespace vekta

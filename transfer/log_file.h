// The file that logging writes received text into: buffered, flushed to the system at each line
// end, bound to the last chosen name so that logging can resume into it.
#pragma once

#include <cstdio>
#include <string>

#include "screen/text_log.h"

namespace vekta {

class LogFile final : public TextLog {
 public:
  LogFile() = default;
  ~LogFile() override { Close(); }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Binds the file to the name and creates it empty; false when it cannot be created.
  bool Create(const std::string& path);
  // Opens the bound file again for writing at its end.
  bool Reopen();
  const std::string& Path() const { return path_; }

  bool Write(uint8_t byte) override;
  bool Flush() override;
  void Close() override;

 private:
  bool Open(const char* mode);

  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace vekta

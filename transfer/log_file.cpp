/*
 * One handle serves all the methods: opening closes the old one first, and while it is null Write
 * and Flush return false.
 */
#include "transfer/log_file.h"

namespace vekta {

bool LogFile::Create(const std::string& path) {
  Close();
  // Kept even if opening fails, so Reopen tries this name.
  path_ = path;
  return Open("wb");
}

bool LogFile::Reopen() {
  Close();
  return !path_.empty() && Open("ab");
}

bool LogFile::Open(const char* mode) {
  file_ = std::fopen(path_.c_str(), mode);
  return file_ != nullptr;
}

bool LogFile::Write(uint8_t byte) {
  return file_ != nullptr && std::fputc(byte, file_) != EOF;
}

bool LogFile::Flush() {
  return file_ != nullptr && std::fflush(file_) == 0;
}

void LogFile::Close() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace vekta

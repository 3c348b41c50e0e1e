// Logging: what reaches the screen as plain text goes into a file, from "LOG to file" until it is
// stopped; alt-L resumes into the same file. A failure to open is reported through the link's
// error record; a failure to write stops logging without a word.
#pragma once

#include <string>

#include "screen/text_screen.h"
#include "serial/serial_link.h"
#include "transfer/log_file.h"

namespace vekta {

class TextLogging {
 public:
  TextLogging(TextScreen& screen, SerialLink& link) : screen_(screen), link_(link) {}

  bool Active() const { return screen_.Logging(); }
  // The name of the last chosen file, empty before the first choice.
  const std::string& FileName() const { return file_.Path(); }

  void Start(const std::string& path);
  void Stop();
  // Resumes into the last chosen file; does nothing before a file was chosen.
  void Resume();
  // Stops when logging, resumes otherwise (alt-L).
  void Toggle();

 private:
  void Begin(bool opened, int errorCode);

  TextScreen& screen_;
  SerialLink& link_;
  LogFile file_;
};

}  // namespace vekta

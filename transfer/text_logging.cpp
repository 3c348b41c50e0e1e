/*
 * Start and Resume each open the file and leave the outcome to Begin, which hands it to the screen
 * or records the error.
 */
#include "transfer/text_logging.h"

namespace vekta {

void TextLogging::Start(const std::string& path) {
  Stop();
  Begin(file_.Create(path), kErrorLogCreate);
}

void TextLogging::Stop() {
  // The screen lets go of the file before it is closed.
  screen_.StopLogging();
  file_.Close();
}

void TextLogging::Resume() {
  if (Active() || FileName().empty()) return;
  Begin(file_.Reopen(), kErrorLogAppend);
}

void TextLogging::Toggle() {
  if (Active()) return Stop();
  Resume();
}

void TextLogging::Begin(bool opened, int errorCode) {
  if (opened) return screen_.StartLogging(file_);
  file_.Close();
  link_.RecordLinkError(errorCode, "");
}

}  // namespace vekta

#include "serial/link_error_timer.h"

#include <sys/stat.h>

#include "serial/link_messages.h"

namespace vekta {

bool DevicePresent(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::vector<std::string> TakeLinkMessages(SerialLink& link, SerialPort& port,
                                          std::string_view logFileName) {
  std::vector<std::string> messages;
  if (link.Online()) {
    // An empty path means the worker has just closed the link itself and recorded why.
    const std::string path = link.CurrentPort().Path;
    if (!path.empty() && !DevicePresent(path)) {
      port.ClosePort();
      messages.push_back(MissingDeviceMessage(path));
    }
  }
  const LinkErrorRecord error = link.TakeLinkError();
  if (error.Code != kErrorNone) messages.push_back(LinkErrorMessage(error, logFileName));
  return messages;
}

}  // namespace vekta

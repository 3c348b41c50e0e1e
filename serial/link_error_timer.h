// The work of the error timer, every 300 ms: close a link whose device path has vanished, and
// take the failure the link record holds. The window shows what it returns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "serial/serial_link.h"
#include "serial/serial_port.h"

namespace vekta {

// False once the path no longer names an existing file; links are followed, and a directory
// does not count.
bool DevicePresent(const std::string& path);

// The messages to show, in order; the record is already empty when they are returned, so a
// tick that runs while a box is open finds nothing old. logFileName as for LinkErrorMessage.
std::vector<std::string> TakeLinkMessages(SerialLink& link, SerialPort& port,
                                          std::string_view logFileName);

}  // namespace vekta

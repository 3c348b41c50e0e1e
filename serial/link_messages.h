// The texts of the error timer's message boxes. A carriage return is a line break; the runs of
// six spaces frame each line.
#pragma once

#include <string>
#include <string_view>

#include "serial/serial_link.h"

namespace vekta {

// The name of a BusyFunction code in the busy message.
std::string_view BusyFunctionName(int function);

// The message for a stored failure. logFileName is the name chosen for the log file (codes 12
// and 13); empty when none was chosen.
std::string LinkErrorMessage(const LinkErrorRecord& error, std::string_view logFileName);

// The message shown when the open device's path has vanished.
std::string MissingDeviceMessage(std::string_view path);

}  // namespace vekta

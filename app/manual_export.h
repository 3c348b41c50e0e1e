// Writing the user manual the program carries out to a file the user names: never over a file
// that is there, and never leaving a part of one behind.
#pragma once

#include <string>
#include <string_view>

namespace vekta {

enum class ExportOutcome { Written, AlreadyExists, WriteFailed };

// The path offered first: a file on the desktop in the home folder.
std::string ProposedManualPath(std::string_view home);

ExportOutcome WriteManual(const std::string& path, std::string_view manual);

// The message box's text for a failure; empty when the manual was written.
std::string ExportMessage(ExportOutcome outcome);

}  // namespace vekta

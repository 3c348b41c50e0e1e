/*
 * Proposes a path for the manual, writes it there if the name is free, and words the outcome for
 * the user.
 */
#include "app/manual_export.h"

#include <filesystem>

#include "base/atomic_file.h"

namespace vekta {

std::string ProposedManualPath(std::string_view home) {
  // "/home/u" and "/home/u/" give the same path.
  std::string path(home);
  if (!path.ends_with('/')) path += '/';
  return path + "Desktop/Zivodezuda.pdf";
}

// A dangling link counts as a file there: writing would replace the link.
ExportOutcome WriteManual(const std::string& path, std::string_view manual) {
  std::error_code error;
  // symlink_status looks at the link itself, not its target. If the query fails, the name counts
  // as free and the write decides the outcome.
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    return ExportOutcome::AlreadyExists;
  }
  return WriteFileAtomically(path, manual) ? ExportOutcome::Written : ExportOutcome::WriteFailed;
}

std::string ExportMessage(ExportOutcome outcome) {
  switch (outcome) {
    case ExportOutcome::Written:
      return "";
    case ExportOutcome::AlreadyExists:
      return "\r      Error :  File Already Exists      \r";
    case ExportOutcome::WriteFailed:
      return "\r      Error :  Unable to Write File      \r";
  }
  // Reached only by a value outside the enum.
  return "";
}

}  // namespace vekta

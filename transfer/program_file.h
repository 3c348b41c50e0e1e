// Program files on disk: read whole, and written so that a failure at any point leaves the file
// that was there before untouched.
#pragma once

#include <string>
#include <string_view>

namespace vekta {

// The file's bytes; false when it cannot be read (bytes are then empty).
bool ReadProgramFile(const std::string& path, std::string& bytes);

// Writes the bytes to a new file beside the target, flushes it to the disk and renames it over
// the target only when all is written. A new file gets the usual permissions; an existing one
// keeps its own.
bool WriteProgramFile(const std::string& path, std::string_view bytes);

}  // namespace vekta

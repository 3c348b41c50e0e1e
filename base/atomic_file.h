// A file replaced whole or not at all: a crash, a full disk or a kill part-way through a write
// leaves the file that was there before.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace vekta {

// The write(2) the file's bytes go through; tests pass one that fails part-way.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);

// Writes the bytes to a new file beside the target, flushes it to the disk and renames it over
// the target only when all is written. A new file gets the usual permissions; an existing one
// keeps its own.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         WriteCall write = ::write);

}  // namespace vekta

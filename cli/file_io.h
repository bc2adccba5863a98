// Whole-file reading and replacing for the command-line helpers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mvn {

// Reads a regular file whole. Fails (saying why) when it cannot be read or
// holds more than `max_bytes`.
bool ReadWholeFile(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& bytes,
                   std::string& why);

// Writes `bytes` to a temporary file in the directory of `path` and renames it
// over `path`, so that `path` is either untouched or complete. The new file
// gets the usual permissions (0666 less the umask).
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& why);

}  // namespace mvn

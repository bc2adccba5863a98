// Finding the program that RUN names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace mvn {

// The name a program (or another file) is looked up under in the
// application file's directory: the part after the last backslash or colon,
// lower case, at most 12 characters, with the extension (".mvn" for
// programs) appended when it has no period.
std::string DirectoryLookupName(std::string_view name, std::string_view extension = ".mvn");

// The source entry of the program (with one more reference): from the
// application file when its directory has the program, otherwise from the
// first directory of the program path that holds the file. 0 when the name
// cannot be used as a file name (nothing reported: the lock reports it).
int FindProgram(std::string_view name);

// The bytes of a file a program names (a bitmap, say): from the application
// file when its directory holds it, otherwise from the first directory of
// the program path that does; `extension` is added to a name without a
// period. Nothing when it is found nowhere or cannot be read.
std::optional<std::vector<std::uint8_t>> ReadProgramPathFile(std::string_view name, std::string_view extension);

}  // namespace mvn

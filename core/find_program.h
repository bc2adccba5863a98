// Finding the program that RUN names.
#pragma once

#include <string>
#include <string_view>

namespace mvn {

// The name a program is looked up under in the application file's
// directory: the part after the last backslash or colon, lower case, at
// most 12 characters, with ".mvn" appended when it has no period.
std::string DirectoryLookupName(std::string_view name);

// The source entry of the program (with one more reference): from the
// application file when its directory has the program, otherwise from the
// first directory of the program path that holds the file. 0 when the name
// cannot be used as a file name (nothing reported: the lock reports it).
int FindProgram(std::string_view name);

}  // namespace mvn

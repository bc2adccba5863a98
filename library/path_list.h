// Path lists of the system values _LoadDir and _MacroDir: directories
// separated by ";".
#pragma once

#include <string>
#include <string_view>

namespace mvn {

// The list with empty elements and repeated elements dropped; "." when
// nothing is left. DOS-style elements (with a drive or a backslash) repeat
// each other whatever their case; native paths only when they are equal.
std::string NormalizePathList(std::string_view list);

}  // namespace mvn

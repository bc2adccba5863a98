// Registers every built-in routine, statement and element function of the
// library with the language core.
#pragma once

namespace mvn {

void RegisterLibrary();

}  // namespace mvn

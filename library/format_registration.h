// Registers the statements and built-ins of PRINT and the format language.
#pragma once

namespace mvn {

void RegisterFormatLibrary();

}  // namespace mvn

// Registration of the numeric and statistical built-ins.
#pragma once

namespace mvn {

// Registers the element routines, the statistics module, StartValid,
// EndValid, Index, VectSet, Rnd and the RANDOMIZE statement.
void RegisterNumericLibrary();

}  // namespace mvn

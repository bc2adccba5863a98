// POINTER(rsAddress): a pointer value, the raw address an EXTERNAL routine's
// POINTER parameter takes as it is.
#pragma once

namespace mvn {

inline constexpr int kPointerFunctionId = 60;

void RegisterPointerFunction();

}  // namespace mvn

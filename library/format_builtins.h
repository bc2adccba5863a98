// The format built-ins SetFormat and QFormat.
#pragma once

#include "core/builtins.h"

namespace mvn {

// Names-table ids.
inline constexpr int kSetFormatId = 120;  // procedure
inline constexpr int kQFormatId = 128;    // function

// SetFormat(ggvVar [, asFormat]): binds the variable to the format (added
// to its type's list when new), or back to entry 0 without asFormat.
bool SetFormatProcedure(const BuiltinCall& call);
// as = QFormat(ggvVar): the format the value is printed with.
bool QFormatFunction(const BuiltinCall& call);

}  // namespace mvn

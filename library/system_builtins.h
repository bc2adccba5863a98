// The built-ins of the system values: QSys, SetSys and the default formats.
#pragma once

#include "core/builtins.h"
#include "core/value.h"

namespace mvn {

bool QuerySystemValue(const BuiltinCall& call);  // QSys
bool SetSystemValue(const BuiltinCall& call);    // SetSys

// _DateFormat, _AlphaFormat, _RealFormat: the text of the type's default
// format; replacing it with a validated format.
bool QueryDefaultFormat(int which, Value* result);
bool SetDefaultFormatValue(int which, const Value* format);

}  // namespace mvn

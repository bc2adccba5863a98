// FormWait: shows the current Form and lets window messages through until
// the user picks one of its items.
#pragma once

#include "core/builtins.h"

namespace mvn {

bool FormWaitCall(const BuiltinCall& call);

}  // namespace mvn

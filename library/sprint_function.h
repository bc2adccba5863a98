// SPrint: values formatted into a string.
#pragma once

#include "core/builtins.h"

namespace mvn {

bool SPrint(const BuiltinCall& call);

}  // namespace mvn

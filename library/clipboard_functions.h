// ClipGet and ClipSet: text to and from the system clipboard.
#pragma once

#include "core/builtins.h"

namespace mvn {

bool ClipGet(const BuiltinCall& call);
bool ClipSet(const BuiltinCall& call);

}  // namespace mvn

// DDEControl: closing the current session and sending its messages.
#pragma once

#include "core/builtins.h"

namespace mvn {

bool DdeControlCall(const BuiltinCall& call);

}  // namespace mvn

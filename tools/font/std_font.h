// StdFont: the standard font dialog.
#pragma once

#include "core/builtins.h"

namespace mvn {

// StdFont([asCaption [, asOK [, asCancel [, asSample]]]] [; _Printer]):
// the 3-element alpha array (face, size, style) chosen, or three empty
// strings when the user cancels.
bool StdFontCall(const BuiltinCall& call);

}  // namespace mvn

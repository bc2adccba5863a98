// The INPUT statement: INPUT [asPrompt [, asCaption];] [v1 [, .. vN]] asks
// the user for values in a small dialog (or, without targets, only shows
// the prompt).
#pragma once

#include "core/scanner.h"

namespace mvn {

bool InputStatement(ScannerState& state);

}  // namespace mvn

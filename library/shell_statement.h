// The SHELL statement: SHELL asCommand [, rsAppStyle] starts another
// program and does not wait for it.
#pragma once

#include "core/scanner.h"

namespace mvn {

bool ShellStatement(ScannerState& state);

}  // namespace mvn

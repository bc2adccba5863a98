// Pieces of the scanner shared between its source files.
#pragma once

#include <cstddef>

#include "core/scanner.h"

namespace mvn {

// Scan the number or the name that begins at `position` of the line into the
// state: token, value, start and length.
void ScanNumber(ScannerState& state, std::size_t position);
void ScanName(ScannerState& state, std::size_t position);

// The rest of the line is a comment: the token becomes the end of the line,
// placed at the line's end so that it stays there however often the next
// token is asked for.
void EndLine(ScannerState& state);

}  // namespace mvn

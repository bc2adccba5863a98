// Laying print items out in rows.
#pragma once

#include "library/output_context.h"
#include "library/print_items.h"

namespace mvn {

// PRINT and LPRINT write one row per index from the smallest first index to
// the largest last index of the array items (a single row without arrays):
// a scalar appears in every row, an array's element at the row's index, or
// blanks where the array has none. ROWPRINT and LROWPRINT write one row
// with every element of each array. Each row restarts the explicit format.
// Stops at the first error; the context holds its code.
void WriteRows(const PrintRequest& request, OutputContext& context);

}  // namespace mvn

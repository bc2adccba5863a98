// Template families of FileImport and FileExport: the member VARIABLE lists
// the variables of the columns (an empty name skips a column), the member
// FORMAT gives each column's letter and width, one text for all or one per
// column.
#pragma once

#include <vector>

#include "core/value.h"
#include "files/transfer_table.h"

namespace mvn {

// The template's fields with their names, letters and widths, each checked
// for the file type (letters, widths). Failures carry their column.
bool ReadTemplate(Value* family, int type, std::vector<TransferField>& fields, TransferFailure& failure);

}  // namespace mvn

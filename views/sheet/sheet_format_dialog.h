// The "Column format" dialog: the user picks or types the format a column
// shows its values with.
#pragma once

#include "views/sheet/sheet_record.h"

namespace mvn {

// Opens the dialog for the column; a column without a live variable beeps.
void ChooseColumnFormat(SheetRecord& sheet, int column);

}  // namespace mvn

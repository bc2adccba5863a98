// Writing a cell edit back into the column's variable.
#pragma once

#include <optional>
#include <string_view>

#include "views/sheet/sheet_record.h"

namespace mvn {

// The number a user typed into a real cell: characters that cannot start a
// number are skipped ("$12.50" is 12.5), and the rest is read up to the
// first character that cannot continue it; nothing when no number is left.
std::optional<double> ParseCellNumber(std::string_view text);

enum class CellWrite {
  kWritten,
  kNothing,  // the text holds no value of the column's type: nothing stored
  kFailed,   // a warning was shown; the variable is unchanged
};

// Writes `text` into element row + 1 of the column (the variable itself
// for a scalar): a real, a date-time or the text, as the column's type
// asks. The row count grows when the element lies beyond it.
CellWrite WriteCell(SheetRecord& sheet, int column, int row, std::string_view text);

}  // namespace mvn

// A Sheet's columns and what their cells show: which variable a column
// holds while it lives, its names for the headers, the text of a cell
// through the format language, and adding or refreshing columns.
#pragma once

#include <optional>
#include <string>

#include "views/sheet/sheet_record.h"

namespace mvn {

// The column's variable, or nullptr (the column forgets it) once it was
// removed or redefined.
Value* LiveVariable(SheetColumn& column);
// Forgets every variable that has gone; RemoveDeadColumns then drops those
// columns (the selection goes with a dropped column).
void CheckColumns(SheetRecord& sheet);
void RemoveDeadColumns(SheetRecord& sheet);

// The largest last valid element over the array columns.
int CountRows(SheetRecord& sheet);

// The name of the family the column's variable is a member of ("" for a
// plain variable), and the column's own name (the member or variable name).
std::string ColumnFamilyName(const SheetColumn& column);
std::string ColumnName(const SheetColumn& column);
// The variable's full name ("family.member").
std::string ColumnFullName(const SheetColumn& column);

// Whether row r (0-based) shows an element: within an array's valid range,
// row 0 of a scalar.
bool RowValid(const Value* variable, int row);
// The valid rows of a variable: first and last, 0-based.
int FirstValidRow(const Value* variable);
int LastValidRow(const Value* variable);

// Element row + 1 formatted with the column's format (control characters
// but tab become 127); empty when the row is not valid.
std::string CellText(SheetColumn& column, int row);
// The same formatted with `format`; nothing when it cannot be formatted.
std::optional<std::string> FormatCell(const Value* variable, int row, std::string_view format);

// Right-aligned cell text that fits `width` pixels: leading blanks gone, a
// text longer than the characters that fit becomes that many "#" (at most
// 40).
std::string FitRealText(std::string text, int width, int char_width);

// Adds the variable as a column, or refreshes its column (serial number and
// format; the width when `width` is at least 1 and differs). False after
// reporting when the column table cannot grow.
bool AddOrRefreshColumn(SheetRecord& sheet, Value* variable, std::optional<int> width);

}  // namespace mvn

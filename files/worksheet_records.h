// The record stream both worksheet formats share: a 16-bit type, a 16-bit
// body length, the body. Helpers for the cells the readers store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_order.h"
#include "files/transfer_table.h"

namespace mvn {

struct SheetRecord {
  std::uint16_t type = 0;
  std::string_view body;
};

class SheetRecords {
 public:
  // Lotus lengths are signed: a negative one ends the file.
  SheetRecords(std::string_view data, bool signed_lengths) : data_(data), signed_lengths_(signed_lengths) {}
  // The next record; false at the end of the data or when the body would
  // run past it (`truncated` then tells which).
  bool Next(SheetRecord& record);
  bool truncated() const { return truncated_; }
  // Where the next record starts.
  std::size_t offset() const { return at_; }

 private:
  std::string_view data_;
  bool signed_lengths_;
  std::size_t at_ = 0;
  bool truncated_ = false;
};

void PutRecord(std::string& out, std::uint16_t type, std::string_view body);

// The serial number of a date-time: days and the fraction of the day.
double SerialOf(DateTimePayload date);

// Where an export puts its cells: element e in row e - 1, or in row e when
// the names take the row above the first data row.
struct SheetRows {
  int first = 0;  // the names row with names, else the first data row
  int last = 0;   // the last row written
};
SheetRows ExportedRows(const std::vector<TransferField>& fields, bool named);
// Calls `put` with the column, row and value of every cell a row of the
// sheet can hold, field by field.
void ForEachSheetCell(const std::vector<TransferField>& fields, bool named,
                      const std::function<void(int column, int row, const CellValue& cell)>& put);

// The range of a sheet read, and where its cells go.
struct SheetLayout {
  int first_column = 0;
  int columns = 0;
  int first_row = 0;   // the names row with names, else the first data row
  int last_row = 0;
  bool named = false;
  int keep_first = 1;  // data rows kept: rsStart .. rsStart + rsCount - 1
  int keep_last = 65535;

  // The element of a cell, or 0 when the cell is not to be stored (outside
  // the range, in the names row, outside rsStart/rsCount).
  int ElementOf(int column, int row) const;
};

// Stores one cell of a sheet into its field; a field of unknown type whose
// cell carries a date format becomes a date-time field first.
void StoreSheetCell(std::vector<TransferField>& fields, const SheetLayout& layout, int column, int row,
                    CellValue value, bool date_format);

}  // namespace mvn

// Lotus 1-2-3 (release 1A) and Excel (BIFF2 written; BIFF2 and BIFF3 read)
// worksheets of FileImport and FileExport. Columns are fields from the
// first column of the sheet's range; rows are elements. With names, the row
// above the first data row holds the variables' names.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/transfer_table.h"

namespace mvn {

struct WorksheetImport {
  bool lotus = true;
  bool named = true;
  int first_row = 1;
  int last_row = 65535;
  std::function<void(std::vector<TransferField>&)> select;
  // Asked between rows; true ends the import with code 27.
  std::function<bool()> stop_requested;
};

// Reads the sheet's cells into the fields (given for _Plain, found for
// _Named); element numbers equal sheet rows, counted from 1 without names
// and from 0 with names.
bool ReadWorksheet(std::string_view data, const WorksheetImport& options, std::vector<TransferField>& fields,
                   TransferFailure& failure);

// Writes a whole sheet: element e in row e - 1, or row e with the names row.
bool WriteLotus(const std::vector<TransferField>& fields, bool named, std::string& out, TransferFailure& failure);
bool WriteExcel(const std::vector<TransferField>& fields, bool named, std::string& out, TransferFailure& failure);

}  // namespace mvn

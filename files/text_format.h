// Delimited and fixed-width text files of FileImport and FileExport.
//
// A row is a line; lines end with CR, CR LF or LF. A free-format field runs
// to the separator; one that starts with a double quote runs to the closing
// quote (a doubled quote stands for one, and line ends inside belong to the
// text). A fixed-width field is the next `width` characters, blanks
// trimmed. With names, the first line holds them: names apart by the
// separator are free-format columns; a name followed by blanks and another
// name without a separator between is a fixed-width column up to that name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/transfer_table.h"

namespace mvn {

inline constexpr int kLongestTextField = 1024;

struct TextImport {
  bool named = true;
  char separator = '\t';
  int first_row = 1;      // rsStart
  int last_row = 65535;   // rsStart + rsCount - 1
  // Asked between rows; true ends the import with code 27.
  std::function<bool()> stop_requested;
  // Asked once the columns are known (after the names line), to mark the
  // fields that are not wanted.
  std::function<void(std::vector<TransferField>&)> select;
};

// Reads the rows into the fields (given for _Plain: names, letters and
// widths; found in the names line for _Named). `consumed` is the number of
// bytes up to the end of the last row read.
bool ReadTextTable(std::string_view data, const TextImport& options, std::vector<TransferField>& fields,
                   std::size_t& consumed, TransferFailure& failure);

// Writes the fields whose cells hold the texts of their values (a field of
// type alpha holds strings; fields without a value in a row write their
// missing form): with `named` a names line first, then every row from 1 to
// the last element.
bool WriteTextTable(const std::vector<TransferField>& fields, bool named, char separator, std::string& out,
                    TransferFailure& failure);

}  // namespace mvn

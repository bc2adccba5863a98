// Fixed-layout binary records of FileImport and FileExport: each row is the
// fields in order, each `width` bytes: R a single or double real, D a day
// number (and second), I and U the low bytes of a 32-bit integer, A a
// NUL-padded string, B the same kept raw, X bytes not significant. With
// names, a header gives the field count, the names and the formats.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/transfer_table.h"

namespace mvn {

// Checks a binary template field's letter and width: 17 for a letter
// other than A, B, D, I, R, U or X; 14 for a width the letter cannot use;
// 15 when the width is missing. A field with a valid letter gets its type.
int CheckBinaryField(TransferField& field);

struct BinaryImport {
  bool named = false;
  int first_row = 1;
  int last_row = 65535;
  std::function<void(std::vector<TransferField>&)> select;
  // Asked between rows; true ends the import with code 27.
  std::function<bool()> stop_requested;
};

// Reads the header (named) or takes the template's fields, then the
// records; a partial last record is ignored.
bool ReadBinaryTable(std::string_view data, const BinaryImport& options, std::vector<TransferField>& fields,
                     std::size_t& consumed, TransferFailure& failure);

bool WriteBinaryTable(const std::vector<TransferField>& fields, bool named, std::string& out,
                      TransferFailure& failure);

}  // namespace mvn

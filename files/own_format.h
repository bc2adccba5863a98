// The runtime's own variable files (_Morvane).
//
// Named files hold whole variables: a 4-byte header (signature 0x217C, or
// 0x217B for files without format texts, and the record count), then per
// variable a 54-byte head (element type, array flag, format text length,
// valid range or string length, a scalar's value, the data byte count, the
// full name), its format text and its data: 8 bytes per numeric element,
// an alpha array's block as the runtime stores it, a string and its NUL.
//
// Plain files hold rows of the template's fields: per field a flag byte (1
// a value, 0 none), for text a 16-bit length, then `width` bytes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/transfer_table.h"

namespace mvn {

// Checks an own plain template field: 18 for a letter other than A, D, R
// or X, 15 for an A or X without a width.
int CheckOwnPlainField(TransferField& field);

struct OwnImport {
  int first_row = 1;
  int last_row = 65535;
  bool limited = false;  // rsStart or rsCount given
  std::function<void(std::vector<TransferField>&)> select;
  // Asked between rows; true ends the import with code 27.
  std::function<bool()> stop_requested;
};

// Named: every record becomes a field (scalars at element 1, arrays at
// their valid range, cut to rsStart/rsCount when they are given).
bool ReadOwnNamed(std::string_view data, const OwnImport& options, std::vector<TransferField>& fields,
                  std::size_t& consumed, TransferFailure& failure);
bool WriteOwnNamed(const std::vector<TransferField>& fields, std::string& out, TransferFailure& failure);

bool ReadOwnPlain(std::string_view data, const OwnImport& options, std::vector<TransferField>& fields,
                  std::size_t& consumed, TransferFailure& failure);
bool WriteOwnPlain(const std::vector<TransferField>& fields, std::string& out, TransferFailure& failure);

}  // namespace mvn

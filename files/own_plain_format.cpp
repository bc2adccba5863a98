// Own variable files without names: rows of flagged fields.
#include "files/byte_order.h"
#include "files/own_format.h"

namespace mvn {
namespace {

// The widest A or X field that CheckOwnPlainField accepts.
constexpr int kWidestField = 1024;
constexpr std::size_t kNumberBytes = 8;

// Bytes of one field in a record: X is its width alone; the others carry a
// flag byte, text a length word too.
std::size_t FieldBytes(const TransferField& field) {
  // Example: an A field of width 10 takes 13 bytes (flag, 2-byte length, 10 text bytes); D and R
  // take 9.
  switch (field.letter) {
    case 'X': return static_cast<std::size_t>(field.width);
    case 'A': return 3 + static_cast<std::size_t>(field.width);
    default: return 1 + kNumberBytes;
  }
}

}  // namespace

int CheckOwnPlainField(TransferField& field) {
  switch (field.letter) {
    case 'A':
    case 'X':
      if (field.width == 0) return kTransferNoFreeFormat;
      if (field.width > kWidestField) return kTransferFieldTooWide;
      // X fields are skipped on reading and written as zero bytes, so they get no cell type.
      field.type = field.letter == 'A' ? CellType::kAlpha : CellType::kUnknown;
      return 0;
    case 'D':
      field.type = CellType::kDateTime;
      // D and R always take 8 bytes, whatever width was given.
      field.width = kNumberBytes;
      return 0;
    case 'R':
      field.type = CellType::kReal;
      field.width = kNumberBytes;
      return 0;
    default:
      return kTransferOwnLetter;
  }
}

bool ReadOwnPlain(std::string_view data, const OwnImport& options, std::vector<TransferField>& fields,
                  std::size_t& consumed, TransferFailure& failure) {
  // select runs before the record size is found, and unselected fields still take their bytes in
  // each row.
  if (options.select) options.select(fields);
  std::size_t record = 0;
  for (const TransferField& field : fields) record += FieldBytes(field);
  if (record == 0) return Fail(failure, kTransferInconsistent);
  // Only whole records count, capped at last_row. Example: 22-byte records in 100 bytes give 4
  // rows, and the trailing 12 bytes are left unread.
  const std::size_t rows = std::min<std::size_t>(data.size() / record, static_cast<std::size_t>(options.last_row));
  if (rows < static_cast<std::size_t>(options.first_row)) return Fail(failure, kTransferNoData);
  for (std::size_t row = static_cast<std::size_t>(options.first_row); row <= rows; ++row) {
    if (options.stop_requested && options.stop_requested()) return Fail(failure, kTransferStopped);
    // Rows before first_row are skipped by offset; with first_row 2, reading starts at byte 22.
    std::size_t at = (row - 1) * record;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      TransferField& field = fields[f];
      const std::size_t bytes = FieldBytes(field);
      const std::string_view cell = data.substr(at, bytes);
      at += bytes;
      if (field.letter == 'X') continue;
      const int element = static_cast<int>(row);
      // The flag is checked whether or not the field is selected, so a bad flag fails even in an
      // unselected field. Errors name the row and the 1-based field.
      const int flag = static_cast<unsigned char>(cell[0]);
      if (flag > 1) return Fail(failure, kTransferInconsistent, element, static_cast<int>(f) + 1);
      if (field.letter == 'A') {
        const std::size_t length = Word(cell, 1);
        // A length above the width fails even when the flag says there is no value.
        if (length > static_cast<std::size_t>(field.width)) {
          return Fail(failure, kTransferInconsistent, element, static_cast<int>(f) + 1);
        }
        if (flag == 1 && field.selected) field.Store(element, CellValue::Text(std::string(cell.substr(3, length))));
      } else if (flag == 1 && field.selected) {
        field.Store(element, field.letter == 'R' ? CellValue::Real(Double(cell, 1))
                                                 : CellValue::Date({static_cast<std::int32_t>(DoubleWord(cell, 1)),
                                                                    static_cast<std::int32_t>(DoubleWord(cell, 5))}));
      }
    }
  }
  // Counts the skipped leading rows, but not a trailing partial record.
  consumed = rows * record;
  return true;
}

bool WriteOwnPlain(const std::vector<TransferField>& fields, std::string& out, TransferFailure& failure) {
  // Rows run from 1 to the last exported element across all fields.
  const int last = ExportedElements(fields).last;
  for (int row = 1; row <= last; ++row) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const TransferField& field = fields[f];
      if (field.letter == 'X') {
        out.append(static_cast<std::size_t>(field.width), '\0');
        continue;
      }
      const auto cell = field.cells.find(row);
      const bool present = cell != field.cells.end();
      // A missing cell is written as flag 0 with zero bytes, and ReadOwnPlain stores nothing for
      // it.
      out += static_cast<char>(present ? 1 : 0);
      if (field.letter == 'A') {
        const std::string_view text = present ? std::string_view(cell->second.text) : std::string_view();
        if (text.size() > static_cast<std::size_t>(field.width)) {
          // On this failure out keeps the rows and fields already appended.
          return Fail(failure, kTransferFieldTooWide, row, static_cast<int>(f) + 1);
        }
        PutWord(out, static_cast<std::uint16_t>(text.size()));
        out += text;
        // Padded with NULs to the width so every row keeps the size FieldBytes gives.
        out.append(static_cast<std::size_t>(field.width) - text.size(), '\0');
      } else if (field.letter == 'R') {
        PutDouble(out, present ? cell->second.real : 0.0);
      } else {
        // Day, then second: the order ReadOwnPlain reads them back.
        PutDoubleWord(out, present ? static_cast<std::uint32_t>(cell->second.date.day) : 0);
        PutDoubleWord(out, present ? static_cast<std::uint32_t>(cell->second.date.second) : 0);
      }
    }
  }
  return true;
}

}  // namespace mvn

/*
 * Reads and writes the record stream both worksheet formats share, and maps between elements and
 * sheet rows. SheetRecords::Next walks the records by offset. ExportedRows and ForEachSheetCell
 * place exported elements in rows, while SheetLayout::ElementOf and StoreSheetCell undo that shift
 * for cells read, so a sheet written and read with the same named setting keeps its element
 * numbers.
 */
#include "files/worksheet_records.h"

#include <algorithm>

namespace mvn {

bool SheetRecords::Next(SheetRecord& record) {
  constexpr std::size_t kHead = 4;
  // With fewer than 4 bytes left there is no whole record head; this counts as truncated only when
  // some bytes remain, so data that ends exactly after a record ends cleanly.
  if (data_.size() - at_ < kHead) {
    truncated_ = at_ != data_.size();
    return false;
  }
  const std::size_t length = Word(data_, at_ + 2);
  // A signed length of 0x8000 or more ends the stream without setting truncated, so the reader
  // treats it like the end of the data.
  if (signed_lengths_ && length >= 0x8000) return false;
  if (data_.size() - at_ - kHead < length) {
    truncated_ = true;
    return false;
  }
  record.type = Word(data_, at_);
  record.body = data_.substr(at_ + kHead, length);
  at_ += kHead + length;
  return true;
}

void PutRecord(std::string& out, std::uint16_t type, std::string_view body) {
  PutWord(out, type);
  PutWord(out, static_cast<std::uint16_t>(body.size()));
  out += body;
}

SheetRows ExportedRows(const std::vector<TransferField>& fields, bool named) {
  const ElementSpan span = ExportedElements(fields);
  // For elements 3 to 10, the first row is 2; the last row is 9 without names and 10 with them,
  // the names taking row 2. The max keeps last from falling below first.
  const int first = std::max(span.first - 1, 0);
  return {first, std::max(span.last - (named ? 0 : 1), first)};
}

void ForEachSheetCell(const std::vector<TransferField>& fields, bool named,
                      const std::function<void(int column, int row, const CellValue& cell)>& put) {
  constexpr int kLastRow = 0xFFFF;
  for (std::size_t c = 0; c < fields.size(); ++c) {
    for (const auto& [element, cell] : fields[c].cells) {
      const int row = named ? element : element - 1;
      if (row < (named ? 1 : 0) || row > kLastRow) continue;  // no row of the sheet holds it
      put(static_cast<int>(c), row, cell);
    }
  }
}

// For day 10 and second 21600, the serial is 10 + 21600 / 86400 = 10.25.
double SerialOf(DateTimePayload date) { return date.day + date.second / 86400.0; }

int SheetLayout::ElementOf(int column, int row) const {
  if (column < first_column || column >= first_column + columns || row < first_row || row > last_row) return 0;
  if (named && row == first_row) return 0;
  // Element numbers are the sheet's rows: counted from 1 without names,
  // from 0 with them.
  const int element = named ? row : row + 1;
  // Data rows count from 1; unnamed with first_row 4, row 4 is data row 1 and element 5; named
  // with first_row 4, row 5 is data row 1 and element 5.
  const int data_row = row - first_row + (named ? 0 : 1);
  if (data_row < keep_first || data_row > keep_last || element == 0) return 0;
  return element;
}

void StoreSheetCell(std::vector<TransferField>& fields, const SheetLayout& layout, int column, int row,
                    CellValue value, bool date_format) {
  const int element = layout.ElementOf(column, row);
  if (element == 0) return;
  TransferField& field = fields[static_cast<std::size_t>(column - layout.first_column)];
  if (!field.selected || field.letter == 'X') return;
  // Only a field still of unknown type changes, so the first real cell stored decides whether the
  // field holds dates.
  if (field.type == CellType::kUnknown && value.type == CellType::kReal && date_format) field.type = CellType::kDateTime;
  field.Store(element, std::move(value));
}

}  // namespace mvn

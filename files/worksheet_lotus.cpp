// Lotus 1-2-3 release 1A worksheets.
#include <algorithm>

#include "files/worksheet_format.h"
#include "files/worksheet_records.h"

namespace mvn {
namespace {

// IsCell relies on the four cell types being the consecutive codes 13 to 16.
enum LotusRecord : std::uint16_t {
  kBof = 0,
  kEof = 1,
  kRange = 6,
  kColumnWidth = 8,
  kInteger = 13,
  kNumber = 14,
  kLabel = 15,
  kFormula = 16,
};

// Written in the BOF record; the reader compares only its low byte.
constexpr std::uint16_t kVersion = 0x0404;
constexpr char kPlainFormat = 0x7F;
// IsDateFormat accepts it: 0x72 has all of 0x70 set and low nibble 2, so a date written here reads
// back as a date.
constexpr char kDateFormat = 0x72;  // special format D1
constexpr char kLabelPrefix = '\'';
// With the 5-byte head, the prefix and the NUL, a written label body is at most 247 bytes.
constexpr std::size_t kLongestLabel = 240;
// A cell body longer than this fails the read with kTransferFieldTooWide.
constexpr std::size_t kLongestBody = 1024;
// The column and row are 16-bit words at offsets 1 and 3.
constexpr std::size_t kCellHead = 5;  // format byte, column, row
// The failure returned when a names-row label lies outside the range's columns.
constexpr int kOutsideRangeName = 51;

std::string CellHead(char format, int column, int row) {
  std::string body(1, format);
  PutWord(body, static_cast<std::uint16_t>(column));
  PutWord(body, static_cast<std::uint16_t>(row));
  return body;
}

// The body is the head, an apostrophe prefix, the text cut to 240 characters, then a NUL;
// LabelText strips the prefix and the NUL again.
void PutLabel(std::string& out, int column, int row, std::string_view text) {
  std::string body = CellHead(kPlainFormat, column, row);
  body += kLabelPrefix;
  body += text.substr(0, kLongestLabel);
  body += '\0';
  PutRecord(out, kLabel, body);
}

bool IsCell(std::uint16_t type) { return type >= kInteger && type <= kFormula; }

// A date or time code in the special formats.
bool IsDateFormat(unsigned char format) {
  // The low nibble picks the kind; for example, 0x7F gives 15, so plain cells never read as dates.
  if ((format & 0x70) != 0x70) return false;
  switch (format & 0x0F) {
    case 2: case 3: case 4: case 7: case 8: case 9: case 10: case 11: case 12: return true;
    default: return false;
  }
}

// The text of a LABEL body: after the prefix character, up to its NUL.
std::string LabelText(std::string_view body) {
  // Skips the 5-byte head and the prefix; a body of 6 bytes or fewer gives empty text, and text
  // without a NUL runs to the end of the body.
  std::string_view text = body.size() > kCellHead + 1 ? body.substr(kCellHead + 1) : std::string_view();
  return std::string(text.substr(0, text.find('\0')));
}

}  // namespace

// Writes BOF, the range, one column-width record per field, the names row, the cells and EOF; too
// many rows or more than 256 fields fail before anything is written.
bool WriteLotus(const std::vector<TransferField>& fields, bool named, std::string& out, TransferFailure& failure) {
  const SheetRows rows = ExportedRows(fields, named);
  if (rows.last > 0xFFFF || fields.size() > 256) return Fail(failure, kTransferFieldTooWide);
  std::string version;
  PutWord(version, kVersion);
  PutRecord(out, kBof, version);
  std::string range;
  PutWord(range, 0);
  PutWord(range, static_cast<std::uint16_t>(rows.first));
  PutWord(range, static_cast<std::uint16_t>(fields.size() - 1));
  PutWord(range, static_cast<std::uint16_t>(rows.last));
  PutRecord(out, kRange, range);
  for (std::size_t c = 0; c < fields.size(); ++c) {
    std::string width;
    PutWord(width, static_cast<std::uint16_t>(c));
    width += '\x09';
    PutRecord(out, kColumnWidth, width);
  }
  if (named) {
    for (std::size_t c = 0; c < fields.size(); ++c) {
      // A field with an empty name leaves its cell of the names row blank.
      if (!fields[c].name.empty()) PutLabel(out, static_cast<int>(c), rows.first, fields[c].name);
    }
  }
  // Text becomes a label; numbers and date-times become NUMBER records holding a double, dates as
  // their serial under the date format.
  ForEachSheetCell(fields, named, [&out](int column, int row, const CellValue& cell) {
    if (cell.type == CellType::kAlpha) {
      PutLabel(out, column, row, cell.text);
      return;
    }
    const bool date = cell.type == CellType::kDateTime;
    std::string body = CellHead(date ? kDateFormat : kPlainFormat, column, row);
    PutDouble(body, date ? SerialOf(cell.date) : cell.real);
    PutRecord(out, kNumber, body);
  });
  PutRecord(out, kEof, {});
  return true;
}

bool ReadLotus(std::string_view data, const WorksheetImport& options, std::vector<TransferField>& fields,
               TransferFailure& failure) {
  // Signed lengths: a record length of 0x8000 or more ends the reading.
  SheetRecords records(data, true);
  SheetRecord record;
  // Any release that keeps the low byte of 1A's version reads the same.
  const bool bof = records.Next(record) && record.type == kBof && record.body.size() == 2 &&
                   (Word(record.body, 0) & 0xFF) == (kVersion & 0xFF);
  if (!bof) return Fail(failure, kTransferInconsistent);
  // Up to the range: its start and end columns and rows.
  do {
    // Records before the range are skipped; the data ending before one fails the read.
    if (!records.Next(record)) return Fail(failure, kTransferUnexpectedEnd);
  } while (record.type != kRange);
  if (record.body.size() < 8) return Fail(failure, kTransferInconsistent);
  const int start_column = Word(record.body, 0);
  const int start_row = Word(record.body, 2);
  const int end_column = Word(record.body, 4);
  const int end_row = Word(record.body, 6);
  // A start column of 0xFFFF marks a sheet without data.
  if (start_column == 0xFFFF) return Fail(failure, kTransferNoData);
  if (end_column < start_column || end_row < start_row) return Fail(failure, kTransferInconsistent);
  // For a range of columns 2 to 4 there are 3 fields, and a cell in column 3 goes to field 1.
  SheetLayout layout{start_column, end_column - start_column + 1, start_row, end_row, options.named,
                     options.first_row, options.last_row};
  // With names, the fields are replaced by one empty field per column, named from the labels;
  // without, the caller's fields are kept and only added to when the range is wider.
  if (options.named) {
    fields.assign(static_cast<std::size_t>(layout.columns), TransferField{});
  } else if (fields.size() < static_cast<std::size_t>(layout.columns)) {
    fields.resize(static_cast<std::size_t>(layout.columns));
  }
  // Until the first label, non-label cells are skipped; after it, cells of the first row are
  // skipped unless they are labels, and the first cell of another row ends the names and is stored
  // as data.
  bool in_names = options.named;
  bool names_started = false;
  bool selected = false;
  while (records.Next(record) && record.type != kEof) {
    // Checked before every record after the range, cell or not.
    if (options.stop_requested && options.stop_requested()) return Fail(failure, kTransferStopped);
    if (!IsCell(record.type)) continue;
    if (record.body.size() > kLongestBody) return Fail(failure, kTransferFieldTooWide);
    // A minimum body is the head plus 2 bytes for an integer or a label and 8 for the double of a
    // number or formula.
    if (record.body.size() < kCellHead + (record.type == kInteger ? 2 : record.type == kLabel ? 2 : 8)) {
      return Fail(failure, kTransferInconsistent);
    }
    const auto format = static_cast<unsigned char>(record.body[0]);
    const int column = Word(record.body, 1);
    const int row = Word(record.body, 3);
    if (in_names) {
      names_started = names_started || record.type == kLabel;
      if (names_started && row != start_row) {
        in_names = false;
      } else {
        if (record.type == kLabel && row == start_row) {
          if (column < start_column || column > end_column) return Fail(failure, kOutsideRangeName);
          fields[static_cast<std::size_t>(column - start_column)].name = LabelText(record.body);
        }
        continue;
      }
    }
    // select runs once, after the names are known and before the first data cell, so it can mark
    // fields; StoreSheetCell skips unselected ones.
    if (!selected) {
      if (options.select) options.select(fields);
      selected = true;
    }
    switch (record.type) {
      case kLabel:
        StoreSheetCell(fields, layout, column, row, CellValue::Text(LabelText(record.body)), false);
        break;
      case kInteger:
        // The word is read as signed 16-bit, so 0xFFFF stores -1.
        StoreSheetCell(fields, layout, column, row,
                       CellValue::Real(static_cast<std::int16_t>(Word(record.body, kCellHead))), IsDateFormat(format));
        break;
      default:
        // Numbers and formulas alike store the 8-byte double that follows the head.
        StoreSheetCell(fields, layout, column, row, CellValue::Real(Double(record.body, kCellHead)),
                       IsDateFormat(format));
        break;
    }
  }
  // A sheet without data cells still lets the caller select.
  if (!selected && options.select) options.select(fields);
  // Both an EOF record and a clean end of data succeed; only a record cut short fails.
  return !records.truncated() || Fail(failure, kTransferUnexpectedEnd);
}

}  // namespace mvn

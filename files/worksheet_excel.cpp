// Excel worksheets: BIFF2 written, BIFF2 and BIFF3 read.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>

#include "files/worksheet_format.h"
#include "files/worksheet_records.h"
#include "resources/worksheet_formats.h"

namespace mvn {
namespace {

// Record types the reader recognises or the writer emits. The reader passes over any other type.
enum ExcelRecord : std::uint16_t {
  kDimensions2 = 0x0000,
  kInteger2 = 0x0002,
  kNumber2 = 0x0003,
  kLabel2 = 0x0004,
  kBof2 = 0x0009,
  kEof = 0x000A,
  kFormat = 0x001E,
  kFormatCount = 0x001F,
  kDateSystem = 0x0022,
  kBuiltinFormatCount = 0x0056,
  kDimensions3 = 0x0200,
  kNumber3 = 0x0203,
  kLabel3 = 0x0204,
  kBof3 = 0x0209,
  kXf3 = 0x0243,
  kRk = 0x027E,
};

// The sheet kind that the BOF body must carry at offset 2.
constexpr std::uint16_t kWorksheet = 0x0010;
// A BIFF2 label stores its length in one byte, so longer text is cut to this length.
constexpr std::size_t kLongestLabel = 255;
// A cell record whose body reaches this size fails as too wide.
constexpr std::size_t kLongestBody = 270;
// Size of the date_formats table. A format index at or beyond it never counts as a date.
constexpr std::size_t kFormatTable = 64;
// An XF record's size: a type word and a length word, then the 12-byte body that DateFormat checks
// for.
constexpr std::size_t kXfRecordBytes = 16;
// Failure code for a names-row label that lies outside the DIMENSIONS columns.
constexpr int kOutsideRangeName = 61;
constexpr double kDays1904 = 1462;

// Row and column words, then three attribute bytes with the format in the middle one.
std::string CellHead(int row, int column, int format) {
  std::string body;
  PutWord(body, static_cast<std::uint16_t>(row));
  PutWord(body, static_cast<std::uint16_t>(column));
  body += '\0';
  body += static_cast<char>(format);
  body += '\0';
  return body;
}

void PutLabel(std::string& out, int row, int column, std::string_view text) {
  // The cut keeps the length within the single byte written next.
  text = text.substr(0, kLongestLabel);
  std::string body = CellHead(row, column, 0);
  body += static_cast<char>(text.size());
  body += text;
  PutRecord(out, kLabel2, body);
}

// A date format: its first character, after blanks and escaped ones, is
// d, h, m or y.
bool IsDateFormatText(std::string_view text) {
  // For example, "mm/dd" and " yy" are dates, "0.00" is not, and "\d0" is not, because the
  // backslash skips the d. An empty or all-blank text is not a date.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    if (c == ' ') continue;
    if (c == '\\') {
      ++i;
      continue;
    }
    return c == 'd' || c == 'h' || c == 'm' || c == 'y';
  }
  return false;
}

// What the records before DIMENSIONS tell.
struct SheetHeader {
  bool biff3 = false;
  bool date1904 = false;
  std::size_t first_xf = 0;  // offset of the first XF record's head (BIFF3), 0: none
  std::array<bool, kFormatTable> date_formats{};
};

class ExcelReader {
 public:
  // options_ is held by reference, so the options must outlive the reader.
  ExcelReader(std::string_view data, const WorksheetImport& options) : data_(data), options_(options) {}

  bool Read(std::vector<TransferField>& fields, TransferFailure& failure) {
    SheetRecords records(data_, false);
    SheetRecord record;
    if (!records.Next(record) || !ReadBof(record)) return Fail(failure, kTransferInconsistent);
    if (!ReadHeader(records, record, failure)) return false;
    const std::string_view body = record.body;
    // The DIMENSIONS body holds the first row, the row end, the first column and the column end;
    // both ends are exclusive. For example, rows 0 and 5 give the last row 4.
    if (body.size() < 8) return Fail(failure, kTransferInconsistent);
    const int first_row = Word(body, 0);
    const int rows_end = Word(body, 2);
    const int first_column = Word(body, 4);
    const int columns_end = Word(body, 6);
    if (rows_end <= first_row || columns_end <= first_column) return Fail(failure, kTransferNoData);
    layout_ = {first_column, columns_end - first_column, first_row, rows_end - 1, options_.named,
               options_.first_row, options_.last_row};
    // With names, the fields are rebuilt with one blank field per sheet column. Otherwise the
    // template's fields are kept and only grown to the column count.
    if (options_.named) {
      fields.assign(static_cast<std::size_t>(layout_.columns), TransferField{});
    } else if (fields.size() < static_cast<std::size_t>(layout_.columns)) {
      fields.resize(static_cast<std::size_t>(layout_.columns));
    }
    // Copying the reader lets both passes start right after DIMENSIONS.
    const SheetRecords cells = records;
    // Names first, wherever the names row's labels stand; then the cells.
    if (options_.named && !ReadCells(cells, fields, true, failure)) return false;
    // The selection runs between the passes, when the names are known but no values are stored
    // yet.
    if (options_.select) options_.select(fields);
    return ReadCells(cells, fields, false, failure);
  }

 private:
  bool ReadBof(const SheetRecord& record) {
    // The BOF body is 4 bytes for BIFF2 and 6 for BIFF3.
    header_.biff3 = record.type == kBof3;
    const std::size_t size = header_.biff3 ? 6 : 4;
    return (record.type == kBof2 || record.type == kBof3) && record.body.size() == size &&
           Word(record.body, 2) == kWorksheet;
  }

  // Up to DIMENSIONS (left in `record`).
  bool ReadHeader(SheetRecords& records, SheetRecord& record, TransferFailure& failure) {
    // FORMAT records are numbered only after a format-count record starts a run at slot 0. Before
    // that, they are ignored.
    std::size_t next_format = kFormatTable;  // no run of FORMAT records yet
    const std::uint16_t dimensions = header_.biff3 ? kDimensions3 : kDimensions2;
    for (;;) {
      // The offset before Next is the head of the record about to be read, which the first XF is
      // remembered by.
      const std::size_t at = records.offset();
      if (!records.Next(record)) return Fail(failure, records.truncated() ? kTransferUnexpectedEnd : kTransferNoData);
      switch (record.type) {
        case kEof: return Fail(failure, kTransferNoData);
        case kDateSystem:
          // Only a 2-byte body holding 1 switches to the 1904 date system.
          if (record.body.size() == 2 && Word(record.body, 0) == 1) header_.date1904 = true;
          break;
        case kXf3:
          if (header_.first_xf == 0) header_.first_xf = at;
          break;
        case kFormatCount:
        case kBuiltinFormatCount:
          next_format = 0;
          break;
        case kFormat:
          if (next_format < kFormatTable && !record.body.empty()) {
            // The length byte is limited to the bytes actually present in the body.
            const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record.body[0]), record.body.size() - 1);
            header_.date_formats[next_format] = IsDateFormatText(record.body.substr(1, length));
            ++next_format;
          }
          break;
        default:
          if (record.type == dimensions) return true;
          break;
      }
    }
  }

  // The cell's format is a date format: BIFF2 names the format in its
  // second attribute byte, BIFF3 through its XF record.
  bool DateFormat(std::string_view body) const {
    std::size_t format = 0;
    if (!header_.biff3) {
      // BIFF2 keeps the format index in the low 6 bits of the second attribute byte.
      format = static_cast<unsigned char>(body[5]) & 0x3F;
    } else {
      // The XF index word at offset 4 selects a record from the first XF on. The XF records are
      // taken to lie back to back, and each is verified as an XF with a 12-byte body before its
      // format byte is read.
      const std::size_t xf = header_.first_xf + kXfRecordBytes * Word(body, 4);
      if (header_.first_xf == 0 || xf + kXfRecordBytes > data_.size() || Word(data_, xf) != kXf3 ||
          Word(data_, xf + 2) != 12) {
        return false;
      }
      format = static_cast<unsigned char>(data_[xf + 5]);
    }
    return format < kFormatTable && header_.date_formats[format];
  }

  // One pass over the cells: the names row's labels, or the values.
  bool ReadCells(SheetRecords records, std::vector<TransferField>& fields, bool names, TransferFailure& failure) {
    SheetRecord record;
    while (records.Next(record) && record.type != kEof) {
      // A stop request is checked before every record.
      if (options_.stop_requested && options_.stop_requested()) return Fail(failure, kTransferStopped);
      const std::string_view body = record.body;
      std::optional<CellValue> value;
      switch (record.type) {
        case kInteger2:
          if (body.size() < 9) return Fail(failure, kTransferInconsistent);
          // BIFF2 cell heads are 7 bytes (row, column, three attribute bytes), so the value starts
          // at offset 7. BIFF3 heads are 6 bytes, so their values start at offset 6.
          value = CellValue::Real(Word(body, 7));
          break;
        case kNumber2:
          if (body.size() < 15) return Fail(failure, kTransferInconsistent);
          value = CellValue::Real(Double(body, 7));
          break;
        case kNumber3:
          if (body.size() < 14) return Fail(failure, kTransferInconsistent);
          value = CellValue::Real(Double(body, 6));
          break;
        case kRk:
          if (body.size() < 10) return Fail(failure, kTransferInconsistent);
          value = CellValue::Real(RkValue(DoubleWord(body, 6)));
          break;
        case kLabel2:
        case kLabel3: {
          const bool wide = record.type == kLabel3;
          if (body.size() < 8) return Fail(failure, kTransferInconsistent);
          // A BIFF2 label has a length byte at offset 7 and a BIFF3 label a length word at offset
          // 6; in both the text starts at offset 8.
          const std::size_t length = wide ? Word(body, 6) : static_cast<unsigned char>(body[7]);
          if (8 + length > body.size()) return Fail(failure, kTransferInconsistent);
          value = CellValue::Text(std::string(body.substr(8, length)));
          break;
        }
        default:
          continue;
      }
      if (body.size() >= kLongestBody) return Fail(failure, kTransferFieldTooWide);
      const int row = Word(body, 0);
      const int column = Word(body, 2);
      if (names) {
        // The names pass takes only labels in the first row of the range, wherever they stand in
        // that row.
        if (row != layout_.first_row || value->type != CellType::kAlpha) continue;
        if (column < layout_.first_column || column >= layout_.first_column + layout_.columns) {
          return Fail(failure, kOutsideRangeName);
        }
        fields[static_cast<std::size_t>(column - layout_.first_column)].name = value->text;
        continue;
      }
      const bool date = value->type == CellType::kReal && DateFormat(body);
      if (header_.date1904 && value->type == CellType::kReal) {
        // 1904 serial numbers count from 1 January 1904; shifted only
        // where the value becomes a date-time.
        const std::size_t f = static_cast<std::size_t>(column - layout_.first_column);
        const bool date_column = column >= layout_.first_column && f < fields.size() &&
                                 (fields[f].type == CellType::kDateTime ||
                                  (fields[f].type == CellType::kUnknown && date));
        // The shift is applied only to columns that are date-time, or still unknown when the
        // cell's format is a date.
        if (date_column) value->real += kDays1904;
      }
      StoreSheetCell(fields, layout_, column, row, std::move(*value), date);
    }
    // The loop ends at EOF or when no record is left. Running out of data is reported as an
    // unexpected end.
    return !records.truncated() || Fail(failure, kTransferUnexpectedEnd);
  }

  // When bit 1 is set, the upper 30 bits are a signed integer. Otherwise they are the top of a
  // double whose low bits are zero. Bit 0 divides the result by 100. For example, 402 has bit 1
  // set and gives 402 >> 2 = 100, while 403 gives 1.
  static double RkValue(std::uint32_t rk) {
    double x = 0.0;
    if (rk & 2) {
      x = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
      const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
      std::memcpy(&x, &bits, sizeof x);
    }
    return (rk & 1) ? x * 0.01 : x;
  }

  std::string_view data_;
  const WorksheetImport& options_;
  SheetHeader header_;
  SheetLayout layout_;
};

}  // namespace

bool WriteExcel(const std::vector<TransferField>& fields, bool named, std::string& out, TransferFailure& failure) {
  const SheetRows rows = ExportedRows(fields, named);
  // The exclusive row end must fit in a word, and at most 256 columns can be written.
  if (rows.last >= 0xFFFF || fields.size() > 256) return Fail(failure, kTransferFieldTooWide);
  PutRecord(out, kBof2, std::string("\x02\x00\x10\x00", 4));
  out += WorksheetFormatBlock();
  std::string dimensions;
  PutWord(dimensions, static_cast<std::uint16_t>(rows.first));
  // DIMENSIONS takes exclusive ends, so the row end is the last row plus one. Columns always start
  // at 0.
  PutWord(dimensions, static_cast<std::uint16_t>(rows.last + 1));
  PutWord(dimensions, 0);
  PutWord(dimensions, static_cast<std::uint16_t>(fields.size()));
  PutRecord(out, kDimensions2, dimensions);
  if (named) {
    for (std::size_t c = 0; c < fields.size(); ++c) {
      // Names are labels in row rows.first, each at its field's position.
      if (!fields[c].name.empty()) PutLabel(out, rows.first, static_cast<int>(c), fields[c].name);
    }
  }
  // Text cells become labels. Reals and date-times become NUMBER records, with date-times written
  // as serials in the date format.
  ForEachSheetCell(fields, named, [&out](int column, int row, const CellValue& cell) {
    if (cell.type == CellType::kAlpha) {
      PutLabel(out, row, column, cell.text);
      return;
    }
    const bool date = cell.type == CellType::kDateTime;
    std::string body = CellHead(row, column, date ? kWorksheetDateFormat : 0);
    PutDouble(body, date ? SerialOf(cell.date) : cell.real);
    PutRecord(out, kNumber2, body);
  });
  PutRecord(out, kEof, {});
  return true;
}

bool ReadLotus(std::string_view data, const WorksheetImport& options, std::vector<TransferField>& fields,
               TransferFailure& failure);

bool ReadWorksheet(std::string_view data, const WorksheetImport& options, std::vector<TransferField>& fields,
                   TransferFailure& failure) {
  // Lotus data goes to its own reader; everything else is read as Excel.
  if (options.lotus) return ReadLotus(data, options, fields, failure);
  return ExcelReader(data, options).Read(fields, failure);
}

}  // namespace mvn

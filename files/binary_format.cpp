/*
 * Converts between TransferFields and fixed-width binary records, where each row is every field's
 * bytes laid end to end and each field has a type letter and a byte width. An optional header
 * holds the field count, names length, record length and a zero word, then NUL-terminated names,
 * then a letter and width per field. ReadBinaryTable parses the header when named, lets the caller
 * select fields and then decodes the chosen rows into each selected field's cells.
 * WriteBinaryTable emits the header and rows 1 to the last exported row, zero-filling absent
 * cells. CheckBinaryField validates the letter and width pairs for both paths.
 */
#include "files/binary_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "files/byte_order.h"

namespace mvn {
namespace {

// The header is four 16-bit words at offsets 0, 2, 4 and 6.
constexpr std::size_t kHeaderBytes = 8;
// Each format entry is a letter byte followed by a 16-bit width.
constexpr std::size_t kFormatEntryBytes = 3;
constexpr int kWidestField = 1024;

// 'B' is alpha like 'A', and 'I' and 'U' are both integer, stored later as real.
CellType TypeOfLetter(char letter) {
  switch (letter) {
    case 'A': case 'B': return CellType::kAlpha;
    case 'D': return CellType::kDateTime;
    case 'I': case 'U': return CellType::kInteger;
    case 'R': return CellType::kReal;
    default: return CellType::kUnknown;
  }
}

// A real as an integer field of `width` bytes: rounded (halves away from
// zero) and saturated to the range the field can hold.
std::uint32_t IntegerBits(double x, char letter, int width) {
  const int bits = 8 * width;
  // With width 2, 'I' covers -32768..32767 and 'U' covers 0..65535. NaN becomes 0 and infinities
  // saturate.
  const double low = letter == 'I' ? -std::ldexp(1.0, bits - 1) : 0.0;
  const double high = letter == 'I' ? std::ldexp(1.0, bits - 1) - 1 : std::ldexp(1.0, bits) - 1;
  const double rounded = std::isnan(x) ? 0.0 : std::round(x);
  const double saturated = std::clamp(rounded, low, high);
  // The value passes through int64 so negatives keep their two's-complement low bits: -1 gives
  // 0xFFFFFFFF, of which `width` bytes are written.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(saturated));
}

double IntegerValue(std::string_view bytes, std::size_t at, char letter, int width) {
  std::uint32_t bits = 0;
  // The `width` bytes are assembled low byte first.
  for (int i = 0; i < width; ++i) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  if (letter == 'U' || width == 4) return letter == 'U' ? bits : static_cast<std::int32_t>(bits);
  const std::uint32_t sign = 1u << (8 * width - 1);
  // This sign-extends narrower fields. With width 2, 0xFFFE ^ 0x8000 = 32766, and 32766 - 32768 =
  // -2.
  return static_cast<double>(static_cast<std::int32_t>((bits ^ sign)) - static_cast<std::int32_t>(sign));
}

void AppendField(std::string& out, const TransferField& field, const CellValue* cell) {
  const auto width = static_cast<std::size_t>(field.width);
  switch (field.letter) {
    case 'R': {
      const double x = cell ? cell->real : 0.0;
      if (width == 4) {
        // A 4-byte real narrows to float, and its bit pattern is written as one double word.
        const float single = static_cast<float>(x);
        std::uint32_t bits;
        std::memcpy(&bits, &single, sizeof bits);
        PutDoubleWord(out, bits);
      } else {
        PutDouble(out, x);
      }
      return;
    }
    case 'D': {
      // An absent cell writes day 0 and second 0, and width 4 writes only the day.
      const DateTimePayload date = cell ? cell->date : DateTimePayload{};
      PutDoubleWord(out, static_cast<std::uint32_t>(date.day));
      if (width == 8) PutDoubleWord(out, static_cast<std::uint32_t>(date.second));
      return;
    }
    case 'I':
    case 'U': {
      const std::uint32_t bits = IntegerBits(cell ? cell->real : 0.0, field.letter, field.width);
      for (std::size_t i = 0; i < width; ++i) out += static_cast<char>(bits >> (8 * i) & 0xFF);
      return;
    }
    case 'A':
    case 'B': {
      const std::string_view text = cell ? std::string_view(cell->text) : std::string_view();
      out += text;
      // The text is padded to the width with NULs. The caller must keep text no longer than the
      // width, which WriteBinaryTable checks.
      out.append(width - text.size(), '\0');
      return;
    }
    default:
      // 'X' and any other letter write `width` NUL bytes.
      out.append(width, '\0');
      return;
  }
}

CellValue ReadField(std::string_view record, std::size_t at, const TransferField& field) {
  const auto width = static_cast<std::size_t>(field.width);
  switch (field.letter) {
    case 'R':
      if (width == 4) {
        const std::uint32_t bits = DoubleWord(record, at);
        float single;
        std::memcpy(&single, &bits, sizeof single);
        return CellValue::Real(single);
      }
      return CellValue::Real(Double(record, at));
    case 'D':
      return CellValue::Date({static_cast<std::int32_t>(DoubleWord(record, at)),
                              width == 8 ? static_cast<std::int32_t>(DoubleWord(record, at + 4)) : 0});
    case 'I':
    case 'U':
      return CellValue::Real(IntegerValue(record, at, field.letter, field.width));
    default: {
      std::string_view text = record.substr(at, width);
      // Only 'A' drops trailing NULs, while 'B' keeps all `width` bytes.
      if (field.letter == 'A') {
        const std::size_t end = text.find_last_not_of('\0');
        text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
      }
      return CellValue::Text(std::string(text));
    }
  }
}

bool ReadHeader(std::string_view data, std::vector<TransferField>& fields, std::size_t& at, TransferFailure& failure) {
  if (data.size() < kHeaderBytes) return Fail(failure, kTransferInconsistent);
  const std::size_t count = Word(data, 0);
  const std::size_t names_length = Word(data, 2);
  const std::size_t record_length = Word(data, 4);
  // A header with no fields, or with a nonzero fourth word, is rejected.
  if (count == 0 || Word(data, 6) != 0) return Fail(failure, kTransferInconsistent);
  const std::size_t formats_at = kHeaderBytes + names_length;
  // The names block and every format entry must lie within the data before any of them is read.
  if (data.size() < formats_at + count * kFormatEntryBytes) return Fail(failure, kTransferInconsistent);
  const std::string_view names = data.substr(kHeaderBytes, names_length);
  std::size_t name_at = 0;
  std::size_t widths = 0;
  fields.assign(count, TransferField{});
  for (std::size_t f = 0; f < count; ++f) {
    const std::size_t end = names.find('\0', name_at);
    // Each of the `count` names must end with a NUL inside the names block.
    if (end == std::string_view::npos) return Fail(failure, kTransferInconsistent);
    TransferField& field = fields[f];
    field.name = std::string(names.substr(name_at, end - name_at));
    name_at = end + 1;
    const std::size_t entry = formats_at + f * kFormatEntryBytes;
    // The letter is uppercased, so 'r' reads as 'R'.
    field.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(data[entry])));
    field.width = Word(data, entry + 1);
    // The failing field is reported with its 1-based number.
    if (CheckBinaryField(field) != 0) return Fail(failure, kTransferInconsistent, 0, static_cast<int>(f) + 1);
    widths += static_cast<std::size_t>(field.width);
  }
  // The names must fill their block exactly, and the widths must sum to the record length: widths
  // 8 and 10 need a record length of 18.
  if (name_at != names_length || widths != record_length) return Fail(failure, kTransferInconsistent);
  at = formats_at + count * kFormatEntryBytes;
  return true;
}

}  // namespace

int CheckBinaryField(TransferField& field) {
  const CellType type = TypeOfLetter(field.letter);
  // 'X' passes as a filler with type kUnknown, and reading skips it.
  if (type == CellType::kUnknown && field.letter != 'X') return kTransferBinaryLetter;
  // Width 0 means a free format, which binary records cannot hold.
  if (field.width == 0) return kTransferNoFreeFormat;
  const int w = field.width;
  const bool fits = field.letter == 'D' || field.letter == 'R' ? (w == 4 || w == 8)
                    : field.letter == 'I' || field.letter == 'U' ? (w >= 1 && w <= 4)
                                                                 : (w >= 1 && w <= kWidestField);
  if (!fits) return kTransferBadWidth;
  // Integer fields are stored as reals, the same type that ReadField produces for them.
  field.type = type == CellType::kInteger ? CellType::kReal : type;
  return 0;
}

bool ReadBinaryTable(std::string_view data, const BinaryImport& options, std::vector<TransferField>& fields,
                     std::size_t& consumed, TransferFailure& failure) {
  std::size_t at = 0;
  if (options.named && !ReadHeader(data, fields, at, failure)) return false;
  // Without a header the fields come from the caller, and either way the caller may mark which
  // ones are selected here.
  if (options.select) options.select(fields);
  std::size_t record_length = 0;
  for (const TransferField& field : fields) record_length += static_cast<std::size_t>(field.width);
  if (record_length == 0) return Fail(failure, kTransferInconsistent);
  // Only whole records count: 100 bytes with an 18-byte record gives 5 rows, and the 10 leftover
  // bytes are ignored.
  const std::size_t rows = (data.size() - at) / record_length;
  // Rows are 1-based, and last_row is capped at the number of whole rows present.
  const std::size_t last = std::min<std::size_t>(rows, static_cast<std::size_t>(options.last_row));
  // A first row beyond the last row available means no data.
  if (last < static_cast<std::size_t>(options.first_row)) return Fail(failure, kTransferNoData);
  for (std::size_t row = static_cast<std::size_t>(options.first_row); row <= last; ++row) {
    // The stop request is checked once per row, before it is read.
    if (options.stop_requested && options.stop_requested()) return Fail(failure, kTransferStopped);
    std::size_t field_at = at + (row - 1) * record_length;
    for (TransferField& field : fields) {
      if (field.selected && field.letter != 'X') field.Store(static_cast<int>(row), ReadField(data, field_at, field));
      field_at += static_cast<std::size_t>(field.width);
    }
  }
  // `consumed` counts the header and every row up to the last, including rows skipped before
  // first_row.
  consumed = at + last * record_length;
  return true;
}

bool WriteBinaryTable(const std::vector<TransferField>& fields, bool named, std::string& out,
                      TransferFailure& failure) {
  if (named) {
    std::string names;
    std::size_t record_length = 0;
    for (const TransferField& field : fields) {
      names += field.name;
      names += '\0';
      record_length += static_cast<std::size_t>(field.width);
    }
    // The header stores both lengths in 16-bit words, so anything larger is refused.
    if (names.size() > 0xFFFF || record_length > 0xFFFF) return Fail(failure, kTransferFieldTooWide);
    PutWord(out, static_cast<std::uint16_t>(fields.size()));
    PutWord(out, static_cast<std::uint16_t>(names.size()));
    PutWord(out, static_cast<std::uint16_t>(record_length));
    PutWord(out, 0);
    out += names;
    for (const TransferField& field : fields) {
      out += field.letter;
      PutWord(out, static_cast<std::uint16_t>(field.width));
    }
  }
  // Rows run from 1 to the last exported row, and a row missing from a field's cells is written as
  // zeros.
  const int last = ExportedElements(fields).last;
  for (int row = 1; row <= last; ++row) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const TransferField& field = fields[f];
      const auto cell = field.cells.find(row);
      const CellValue* value = cell == field.cells.end() ? nullptr : &cell->second;
      // Text wider than its field is refused with the row and the 1-based field number instead of
      // being cut short.
      if (value && (field.letter == 'A' || field.letter == 'B') && value->text.size() > static_cast<std::size_t>(field.width)) {
        return Fail(failure, kTransferFieldTooWide, row, static_cast<int>(f) + 1);
      }
      AppendField(out, field, value);
    }
  }
  return true;
}

}  // namespace mvn

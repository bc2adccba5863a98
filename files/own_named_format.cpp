// Own variable files with names: one record per variable.
#include <algorithm>
#include <cstring>

#include "core/alpha_array.h"
#include "core/heap.h"
#include "core/strings.h"
#include "files/byte_order.h"
#include "files/own_format.h"

namespace mvn {
namespace {

// The current signature; WriteOwnNamed always writes this one.
constexpr std::uint16_t kSignature = 0x217C;
constexpr std::uint16_t kOldSignature = 0x217B;  // files without format texts
constexpr std::size_t kFileHeader = 4;
constexpr std::size_t kRecordHead = 54;
constexpr std::size_t kNameField = 34;
constexpr std::size_t kElementBytes = 8;
constexpr int kLastIndex = 32767;

// One 54-byte record head decoded: byte 0 is the type (0 string, 1 real, 2 date-time) and byte 1
// the array flag. The format length is at 2, the signed first and last at 4 and 6, the scalar
// bytes at 8, the data length at 16 and the 34-byte name at 20.
struct RecordHead {
  int type = 0;
  bool array = false;
  std::size_t format_length = 0;
  int first = 0;  // an array's first valid element; a string's length
  int last = 0;
  std::string_view scalar;  // 8 bytes
  std::size_t data_length = 0;
  std::string name;
};

bool ReadHead(std::string_view head, RecordHead& r) {
  r.type = static_cast<unsigned char>(head[0]);
  const int array_flag = static_cast<unsigned char>(head[1]);
  r.array = array_flag == 1;
  r.format_length = Word(head, 2);
  r.first = static_cast<std::int16_t>(Word(head, 4));
  r.last = static_cast<std::int16_t>(Word(head, 6));
  r.scalar = head.substr(8, 8);
  r.data_length = DoubleWord(head, 16);
  const std::string_view name = head.substr(20, kNameField);
  const std::size_t end = name.find('\0');
  // Rejects a type above 2, an array flag above 1, and a name that is empty or has no NUL within
  // its 34 bytes.
  if (r.type > 2 || array_flag > 1 || end == std::string_view::npos || end == 0) return false;
  r.name = std::string(name.substr(0, end));
  return true;
}

// The record's data into the field's cells; false when the byte count does
// not fit what the head says.
bool ReadData(const RecordHead& r, std::string_view data, TransferField& field) {
  if (!r.array) {
    field.scalar = true;
    if (r.type == 0) {
      // A string's data is its text plus a NUL, so its byte count must be first + 1. For example,
      // first 3 needs 4 bytes, "abc" and a NUL. The first < 0 test also keeps the data nonempty
      // before back() is read.
      if (r.first < 0 || r.data_length != static_cast<std::size_t>(r.first) + 1 || data.back() != '\0') return false;
      field.Store(1, CellValue::Text(std::string(data.substr(0, data.size() - 1))));
    } else if (r.type == 1) {
      // A real's value sits in the head's 8 scalar bytes, so the record may carry no data.
      if (r.data_length != 0) return false;
      field.Store(1, CellValue::Real(Double(r.scalar, 0)));
    } else {
      if (r.data_length != 0) return false;
      field.Store(1, CellValue::Date({static_cast<std::int32_t>(DoubleWord(r.scalar, 0)),
                                      static_cast<std::int32_t>(DoubleWord(r.scalar, 4))}));
    }
    return true;
  }
  // Example: first 1 and last 3 give 3 elements, which for reals or date-times need exactly 24
  // data bytes.
  if (r.first > r.last || r.last - r.first + 1 > kMaxElements) return false;
  const int count = r.last - r.first + 1;
  if (r.type != 0) {
    if (r.data_length != static_cast<std::size_t>(count) * kElementBytes) return false;
    for (int i = 0; i < count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i) * kElementBytes;
      field.Store(r.first + i, r.type == 1 ? CellValue::Real(Double(data, at))
                                           : CellValue::Date({static_cast<std::int32_t>(DoubleWord(data, at)),
                                                              static_cast<std::int32_t>(DoubleWord(data, at + 4))}));
    }
    return true;
  }
  // The alpha array's block: read through the runtime's own checked reader.
  std::size_t at = 0;
  const AlphaReader reader = [&](std::byte* buffer, std::size_t size) {
    // Reads past the end of this record's data are refused, so a damaged block cannot run into the
    // next record.
    if (size > data.size() - at) return false;
    std::memcpy(buffer, data.data() + at, size);
    at += size;
    return true;
  };
  const BlockHandle block = AlphaFromFile(reader, 0, count - 1);
  // The block must hold exactly the head's element count; otherwise it is freed and the record
  // rejected.
  if (block == 0 || AlphaCount(block) != count) {
    BlockFree(block);
    return false;
  }
  // Elements are numbered from the head's first, which keeps the array's valid range.
  for (int i = 0; i < count; ++i) field.Store(r.first + i, CellValue::Text(std::string(AlphaBlockElement(block, i))));
  BlockFree(block);
  return true;
}

void PutHead(std::string& out, const TransferField& field) {
  const bool alpha = field.type == CellType::kAlpha;
  std::string head(kRecordHead, '\0');
  // Type codes match ReadHead: 2 for date-time, 0 for alpha, 1 for every other cell type.
  head[0] = static_cast<char>(field.type == CellType::kDateTime ? 2 : alpha ? 0 : 1);
  head[1] = static_cast<char>(field.scalar ? 0 : 1);
  std::string numbers;
  // The stored format length counts the NUL that WriteOwnNamed puts after the text; 0 means no
  // format.
  PutWord(numbers, static_cast<std::uint16_t>(field.format.empty() ? 0 : field.format.size() + 1));
  if (field.scalar) {
    // The first cell is read without a check, so the field must hold at least one cell.
    const CellValue& cell = field.cells.begin()->second;
    PutWord(numbers, static_cast<std::uint16_t>(alpha ? cell.text.size() : 0));
    PutWord(numbers, 0);
    if (field.type == CellType::kDateTime) {
      PutDoubleWord(numbers, static_cast<std::uint32_t>(cell.date.day));
      PutDoubleWord(numbers, static_cast<std::uint32_t>(cell.date.second));
    } else {
      PutDouble(numbers, alpha ? 0.0 : cell.real);
    }
  } else {
    // Cells are ordered by element, so the first and last keys give the valid range.
    PutWord(numbers, static_cast<std::uint16_t>(field.cells.begin()->first));
    PutWord(numbers, static_cast<std::uint16_t>(field.cells.rbegin()->first));
    PutDouble(numbers, 0.0);
  }
  PutDoubleWord(numbers, static_cast<std::uint32_t>(field.stored.size()));
  // numbers holds 18 bytes (format length, first, last, 8 scalar bytes, data length), which land
  // on bytes 2 to 19 of the head.
  head.replace(2, numbers.size(), numbers);
  // The name is cut to 33 bytes, so the zero-filled head always keeps the NUL in the 34-byte field
  // that ReadHead requires.
  head.replace(20, std::min(field.name.size(), kNameField - 1), field.name, 0, kNameField - 1);
  out += head;
}

}  // namespace

bool ReadOwnNamed(std::string_view data, const OwnImport& options, std::vector<TransferField>& fields,
                  std::size_t& consumed, TransferFailure& failure) {
  if (data.size() < kFileHeader) return Fail(failure, kTransferInconsistent);
  const std::uint16_t signature = Word(data, 0);
  const int count = static_cast<std::int16_t>(Word(data, 2));
  // The count is read as signed 16 bits, so a file with no records, or with a count word above
  // 32767, is rejected.
  if ((signature != kSignature && signature != kOldSignature) || count <= 0) return Fail(failure, kTransferInconsistent);
  std::size_t at = kFileHeader;
  // After a failure part-way, fields holds the records read before it.
  fields.clear();
  for (int record = 1; record <= count; ++record) {
    // Checked before each record, so a stop leaves the records read so far.
    if (options.stop_requested && options.stop_requested()) return Fail(failure, kTransferStopped);
    RecordHead head;
    if (data.size() - at < kRecordHead || !ReadHead(data.substr(at, kRecordHead), head)) {
      // Failures after the header name the 1-based record where they arose.
      return Fail(failure, kTransferInconsistent, 0, record);
    }
    at += kRecordHead;
    // Files with the old signature carry no format texts, whatever length their heads give.
    if (signature == kOldSignature) head.format_length = 0;
    // Each length is checked against the bytes left before slicing, so a short file fails instead
    // of reading past its end.
    if (head.format_length > data.size() - at) return Fail(failure, kTransferInconsistent, 0, record);
    const std::string_view format = data.substr(at, head.format_length);
    at += head.format_length;
    if (head.data_length > data.size() - at) return Fail(failure, kTransferInconsistent, 0, record);
    TransferField field;
    field.name = head.name;
    field.type = static_cast<CellType>(head.type);
    if (!format.empty()) field.format = std::string(format.substr(0, format.find('\0')));
    if (!ReadData(head, data.substr(at, head.data_length), field)) return Fail(failure, kTransferInconsistent, 0, record);
    at += head.data_length;
    // Scalars are kept whole; only arrays are cut.
    if (options.limited && !field.scalar) {
      // Only the elements inside rsStart..rsStart + rsCount - 1.
      field.cells.KeepOnly([&](int element) { return element >= options.first_row && element <= options.last_row; });
    }
    fields.push_back(std::move(field));
  }
  // select sees the full list once every record has been read.
  if (options.select) options.select(fields);
  // Bytes after the last record are not counted.
  consumed = at;
  return true;
}

bool WriteOwnNamed(const std::vector<TransferField>& fields, std::string& out, TransferFailure& failure) {
  // Capped at 32767 because ReadOwnNamed reads the count as a signed 16-bit word.
  if (fields.size() > static_cast<std::size_t>(kLastIndex)) return Fail(failure, kTransferFieldTooWide);
  PutWord(out, kSignature);
  PutWord(out, static_cast<std::uint16_t>(fields.size()));
  for (const TransferField& field : fields) {
    PutHead(out, field);
    if (!field.format.empty()) {
      out += field.format;
      out += '\0';
    }
    out += field.stored;
  }
  return true;
}

}  // namespace mvn

// What FileImport and FileExport move between a file and variables: one
// field per column with its name, type, template letter and width, and its
// cells by element number. The file formats read into and write from this
// table; only the procedures touch variables.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"

namespace mvn {

// Field types; kInteger only for binary fields, kUnknown until the first
// value read sets it.
enum class CellType : std::uint8_t { kAlpha = 0, kReal = 1, kDateTime = 2, kInteger = 3, kUnknown = 15 };

struct CellValue {
  CellType type = CellType::kReal;
  double real = 0.0;
  DateTimePayload date{};
  std::string text;

  static CellValue Real(double x) { return {CellType::kReal, x, {}, {}}; }
  static CellValue Date(DateTimePayload d) { return {CellType::kDateTime, 0.0, d, {}}; }
  static CellValue Text(std::string t) { return {CellType::kAlpha, 0.0, {}, std::move(t)}; }
};

// A field's cells by element number, in element order. Rows mostly come in
// order and are appended; cells that come out of order are appended too and
// put in order (the last of one element kept) once the cells are looked at,
// so that no order of the cells costs more than a sort.
class CellColumn {
 public:
  using Entry = std::pair<int, CellValue>;
  using const_iterator = std::vector<Entry>::const_iterator;

  CellColumn() = default;
  CellColumn(std::initializer_list<Entry> entries);

  bool empty() const { return entries_.empty(); }
  std::size_t size() const;
  const_iterator begin() const;
  const_iterator end() const;
  std::vector<Entry>::const_reverse_iterator rbegin() const;
  // The first cell at or after the element.
  const_iterator lower_bound(int element) const;
  // The element's cell, or end().
  const_iterator find(int element) const;
  // The element's cell, which must exist.
  const CellValue& at(int element) const;

  void Reserve(std::size_t cells) { entries_.reserve(cells); }
  // Stores the element's cell, replacing one it had.
  void Put(int element, CellValue value);
  // Drops the cells whose element fails the test.
  template <typename Keep>
  void KeepOnly(Keep keep) {
    std::erase_if(entries_, [&](const Entry& entry) { return !keep(entry.first); });
  }

 private:
  void Order() const;

  // Put in order by the const accessors.
  mutable std::vector<Entry> entries_;
  mutable bool ordered_ = true;
};

struct TransferField {
  std::string name;  // the variable's full name; empty: the column is skipped
  CellType type = CellType::kUnknown;
  char letter = 'Z';  // the template letter, upper case
  int width = 0;      // text: characters (0 free format); binary: bytes (negative signed)
  bool selected = true;
  bool scalar = false;      // own variable files: the variable is a scalar
  std::string format;       // own variable files: the variable's format text
  std::string stored;       // own variable files (export): the data bytes as the variable holds them
  CellColumn cells;

  // Import: stores a value read for element n. An unknown type becomes the
  // value's; a real into a date-time field becomes a date-time (whole days,
  // the fraction as seconds rounded, limited to the calendar); any other
  // mismatch drops the value.
  void Store(int element, CellValue value);
};

// Where a failure happened: the code of the message, and the element and
// column (1-based; 0 when not known) for the location line.
struct TransferFailure {
  int code = 0;
  int element = 0;
  int column = 0;
  bool reported = false;  // the message itself was reported already
};

// Failure codes (the messages of FileImport and FileExport).
enum TransferCode : int {
  kTransferWriteFailed = 1,
  kTransferReadFailed = 2,
  kTransferWriteOnly = 3,
  kTransferReadOnly = 4,
  kTransferNoHeaders = 5,
  kTransferNoData = 6,
  kTransferNoMemory = 7,
  kTransferSyntax = 8,
  kTransferNeedsName = 9,
  kTransferNeedsTemplate = 10,
  kTransferTemplateLast = 11,
  kTransferFieldTooWide = 12,
  kTransferMissingQuote = 13,
  kTransferBadWidth = 14,
  kTransferNoFreeFormat = 15,
  kTransferSheetLetter = 16,
  kTransferBinaryLetter = 17,
  kTransferOwnLetter = 18,
  kTransferFormatMismatch = 19,
  kTransferUnexpectedEnd = 20,
  kTransferNoVariables = 21,
  kTransferEmptyColumns = 22,
  kTransferUndefinedExport = 23,
  kTransferNotVariable = 24,
  kTransferUnknownType = 25,
  kTransferBadTemplate = 26,
  kTransferStopped = 27,
  kTransferInconsistent = 28,
};

// A failure with its location: false, for one-step returns.
inline bool Fail(TransferFailure& failure, int code, int element = 0, int column = 0) {
  failure = {code, element, column, false};
  return false;
}

// A failure whose message was reported already: only its location (a
// column, or none) is still to be reported.
inline bool Reported(TransferFailure& failure, int column = 0) {
  failure = {0, 0, column, true};
  return false;
}

// The rows an export writes: elements first..last over the array fields
// (element 1 when every field is a scalar); {1, 0} when no field holds an
// element.
struct ElementSpan {
  int first = 1;
  int last = 0;
};
ElementSpan ExportedElements(const std::vector<TransferField>& fields);

}  // namespace mvn

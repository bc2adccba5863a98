/*
 * Keeps one BoardRecord per Board window in a static registry, reads a template family into a
 * BoardTemplate, and measures the fonts and cell size that every Board shares. ReadBoardTemplate
 * needs an alpha MEMBER array. FORMAT and TITLE are optional alpha arrays that must span exactly
 * MEMBER's first..last range, and LAYOUT is an optional whole number. The template is built in a
 * local and moved into the caller's result only after every part has passed, so a failure leaves
 * the result as it was. BoardCellMeasures measures once, on its first call, with the screen DC.
 */
#include "views/board/board_record.h"

#include <algorithm>
#include <optional>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/symbol_table.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "runtime/reporting.h"
#include "tools/framework/font_table.h"
#include "tools/framework/window_records.h"

namespace mvn {
namespace {

enum Message : int {
  kBadTemplate = 1677,
  kRangeMismatch = 1678,
  kBadLayout = 1679,
  kNoMemory = 1680,
};

constexpr int kDefaultCode = -64;
constexpr int kLastLayout = 7;

// A function-local static is built on its first call, so the registry does not depend on the order
// in which files are initialised.
WindowRecords<BoardRecord>& Records() {
  static WindowRecords<BoardRecord> records;
  return records;
}

Value* Member(Value* family, const char* name) { return ResolveAlias(LookupMember(family, name, false)); }

bool IsAlphaArray(const Value* value) { return value->IsDataArray() && value->type == ElementType::kAlpha; }

// The elements of an alpha array in valid-range order.
std::vector<std::string> Elements(const Value* array) {
  std::vector<std::string> texts;
  for (int position = 0; position < array->ElementCount(); ++position) {
    texts.emplace_back(AlphaBlockElement(array->array.block, position));
  }
  return texts;
}

// An optional alpha array with exactly MEMBER's valid range.
bool ReadParallel(Value* family, const char* name, const Value* members, std::vector<std::string>& texts) {
  const Value* array = Member(family, name);
  // A missing array is not an error: texts stays as the caller left it, which is empty in a fresh
  // template.
  if (!array) return true;
  if (!IsAlphaArray(array)) return ReportFailure(kBadTemplate);
  // Both bounds must match. For example, MEMBER 1..5 with TITLE 0..4 fails, even though both hold
  // five elements.
  if (array->array.first != members->array.first || array->array.last != members->array.last) {
    return ReportFailure(kRangeMismatch, name);
  }
  texts = Elements(array);
  return true;
}

std::optional<int> Layout(Value* family) {
  const Value* layout = Member(family, "LAYOUT");
  // With no LAYOUT the layout is 0: families as rows, with both field and family headers shown.
  if (!layout) return 0;
  if (!layout->IsDataScalar() || !layout->IsRealType()) return std::nullopt;
  const double value = layout->type == ElementType::kInteger ? layout->integer : layout->real;
  // The value kDefaultCode is accepted as well and also maps to layout 0.
  if (value == kDefaultCode) return 0;
  // Only whole numbers 0..kLastLayout pass: 2.5 fails the cast comparison and 8 fails the range
  // check. The range test comes first, so the cast only ever sees values in range.
  if (value < 0 || value > kLastLayout || value != static_cast<int>(value)) return std::nullopt;
  return static_cast<int>(value);
}

BoardMeasures MakeMeasures() {
  BoardMeasures m;
  m.bold_font = KeptFontOfName("Helv-8/B");
  m.plain_font = KeptFontOfName("Helv-8");
  const HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, m.bold_font);
  SIZE number{};
  SIZE words{};
  GetTextExtentPoint(dc, "1000.0000", 9, &number);
  GetTextExtentPoint(dc, "Sample Text", 11, &words);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  // The width is the wider of a sample number and sample words in the bold font, plus 5 pixels.
  // The height is the bold font's height plus 3.
  m.cell_width = std::max(number.cx, words.cx) + 5;
  m.cell_height = tm.tmHeight + 3;
  return m;
}

}  // namespace

BoardRecord* BoardRecordOf(HWND board) { return Records().Find(board); }

BoardRecord& AddBoardRecord(HWND board) {
  BoardRecord& record = Records().Add(board);
  record.window = board;
  return record;
}

void DropBoardRecord(HWND board) { Records().Drop(board); }

bool ReadBoardTemplate(Value* family, BoardTemplate& result) {
  family = ResolveAlias(family);
  const Value* members = family && family->IsNamed() ? Member(family, "MEMBER") : nullptr;
  if (!members || !IsAlphaArray(members)) return ReportFailure(kBadTemplate);
  BoardTemplate read;
  try {
    read.members = Elements(members);
    if (!ReadParallel(family, "FORMAT", members, read.formats)) return false;
    if (!ReadParallel(family, "TITLE", members, read.titles)) return false;
  } catch (const std::bad_alloc&) {
    return ReportFailure(kNoMemory);
  }
  const auto layout = Layout(family);
  if (!layout) return ReportFailure(kBadLayout);
  read.layout = *layout;
  result = std::move(read);
  return true;
}

const BoardMeasures& BoardCellMeasures() {
  // Initialised once, by whichever Board asks first; later calls return the same measures.
  static const BoardMeasures measures = MakeMeasures();
  return measures;
}

}  // namespace mvn

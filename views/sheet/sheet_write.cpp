#include "views/sheet/sheet_write.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/element_engine.h"
#include "core/symbol_table.h"
#include "library/date_parse.h"
#include "runtime/reporting.h"
#include "views/sheet/sheet_columns.h"

namespace mvn {
namespace {

enum Message : int { kTypeMismatch = 1244, kVariableGone = 1758, kArrayTooLarge = 1759 };

constexpr int kLastIndex = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix that reads as a number: sign, digits, a point,
// digits, and an exponent only when digits follow it.
std::size_t NumberLength(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  std::size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
      at = exponent;
    }
  }
  return at;
}

// The element to store, in a scratch of the column's type.
Value* ScratchOf(ElementType type, std::string_view text) {
  Value* scratch = NewScratch();
  if (!scratch) return nullptr;
  switch (type) {
    case ElementType::kAlpha:
      if (SetString(*scratch, text.data(), static_cast<int>(text.size()))) return scratch;
      break;
    case ElementType::kDateTime: {
      DateTimePayload date{};
      if (ParseDateTime(text, date)) {
        scratch->SetDateTime(date.day, date.second);
        return scratch;
      }
      break;
    }
    default:
      if (const auto number = ParseCellNumber(text)) {
        scratch->SetReal(*number);
        return scratch;
      }
      break;
  }
  ReleaseValue(scratch);
  return nullptr;
}

// The store reports its own failures; interactive edits only warn, so the
// sizes that the store would refuse are caught here first.
bool ArrayCanHold(const Value* array, int index) {
  if (index > kLastIndex) return false;
  if (!array->IsArray()) return true;
  const int span = std::max<int>(array->array.last, index) - std::min<int>(array->array.first, index) + 1;
  return span <= kMaxElements;
}

}  // namespace

std::optional<double> ParseCellNumber(std::string_view text) {
  const std::size_t start = text.find_first_of("-.0123456789");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  const std::size_t length = NumberLength(text);
  if (length == 0) return std::nullopt;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + length, number);
  if (error != std::errc()) return std::nullopt;
  return number;
}

CellWrite WriteCell(SheetRecord& sheet, int column_index, int row, std::string_view text) {
  SheetColumn& column = sheet.columns[static_cast<std::size_t>(column_index)];
  Value* variable = LiveVariable(column);
  if (!variable) {
    WarningBox(kVariableGone);
    return CellWrite::kFailed;
  }
  const int index = variable->IsArray() ? row + 1 : 1;
  if (!ArrayCanHold(variable, index)) {
    WarningBox(kArrayTooLarge);
    return CellWrite::kFailed;
  }
  const ElementType type = variable->type == ElementType::kInteger ? ElementType::kReal : variable->type;
  Value* element = ScratchOf(type, text);
  if (!element) return CellWrite::kNothing;
  bool stored = true;
  if (variable->IsArray()) {
    stored = StoreRange(variable, index, index, element, kTypeMismatch);
    if (stored) sheet.row_count = std::max(sheet.row_count, index);
  } else if (type == ElementType::kAlpha) {
    stored = SetStringFrom(*variable, element->string);
  } else if (type == ElementType::kDateTime) {
    variable->SetDateTime(element->date.day, element->date.second);
  } else {
    variable->SetReal(element->real);
  }
  ReleaseValue(element);
  // A store that failed (memory ran short) has said so in the Error Log;
  // the user's edit is no failure of a program run.
  if (!stored) ClearErrorState();
  return stored ? CellWrite::kWritten : CellWrite::kFailed;
}

}  // namespace mvn

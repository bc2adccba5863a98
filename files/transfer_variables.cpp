/*
 * Connects transfer fields with program variables. Names from files and templates are checked by
 * IsVariableName and looked up, or created, by VariableOfName. An export fills a field with
 * TakeCells, taking either each element's value or its text in the variable's own format. An
 * import writes a field back with StoreField, which builds a scalar or an array from the ordered
 * cells and then sets the variable's format number. Integers travel as reals in both directions.
 */
#include "files/transfer_variables.h"

#include <optional>
#include <string>
#include <vector>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/arrays.h"
#include "core/symbol_table.h"
#include "files/text_format.h"
#include "library/format_element.h"
#include "library/format_lists.h"
#include "library/format_validate.h"
#include "library/output_context.h"
#include "resources/names_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kInvalidVariable = 1447;  // "Invalid variable specification."
// Only this many leading characters are used in the builtin-name test and in member lookup.
constexpr int kSignificant = 16;

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!$%?@_").find(c) != std::string_view::npos;
}

// A name a program could write: name characters, not starting with a
// digit, and not one of the language's own names.
bool IsPlainName(std::string_view name) {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
  for (const char c : name) {
    if (!IsNameChar(c)) return false;
  }
  // Only the first kSignificant characters are tested, so a longer name whose leading part matches
  // a builtin is refused as well.
  return FindBuiltinName(name.substr(0, kSignificant)) == nullptr;
}

// The text of one element in the variable's own format.
class ElementTexts {
 public:
  // The own-format text is looked up once per variable and reused for every element.
  explicit ElementTexts(const Value* value) : value_(value), own_format_(OwnFormatText(value)) {}

  bool Text(int index, std::string& text) {
    // One buffer for every element, as large as a growing block may get,
    // so that the same texts fit and no block is locked per element.
    OutputContext context = NewOutputContext(0, buffer_.data(), kMemoryLimit, std::nullopt, true);
    if (!FormatElementInOwnFormat(value_, index, own_format_, context)) return false;
    // An output failure ends in ResolveOutputError, whose result Text returns.
    if (!FinishOutput(context)) return ResolveOutputError(context);
    text.assign(buffer_.data(), static_cast<std::size_t>(context.length));
    return true;
  }

 private:
  const Value* value_;
  std::optional<std::string> own_format_;
  // Allocated once per ElementTexts and reused for every element.
  std::vector<char> buffer_ = std::vector<char>(kMemoryLimit);
};

CellValue ElementValue(const Value* variable, int index) {
  // A scalar ignores the index. An integer scalar becomes a real cell.
  if (!variable->IsArray()) {
    switch (variable->type) {
      case ElementType::kAlpha: return CellValue::Text(std::string(StringText(variable->string)));
      case ElementType::kDateTime: return CellValue::Date(variable->date);
      case ElementType::kInteger: return CellValue::Real(variable->integer);
      default: return CellValue::Real(variable->real);
    }
  }
  // Array elements are addressed by their offset from the array's first index. Any element type
  // other than text and date-time is read as a double.
  const int offset = index - variable->array.first;
  switch (variable->type) {
    case ElementType::kAlpha: return CellValue::Text(std::string(AlphaBlockElement(variable->array.block, offset)));
    case ElementType::kDateTime: return CellValue::Date(LockedElements<DateTimePayload>(variable->array)[offset]);
    default: return CellValue::Real(LockedElements<double>(variable->array)[offset]);
  }
}

bool StoreArray(const TransferField& field, Value* variable) {
  // The column must not be empty. begin() and rbegin() sort it, so first and last are its lowest
  // and highest elements.
  const int first = field.cells.begin()->first;
  const int last = field.cells.rbegin()->first;
  constexpr int kLastIndex = 32767;
  if (first < -kLastIndex - 1 || last > kLastIndex) return ReportFailure(1426, "Index", RangeText(-kLastIndex - 1, kLastIndex));
  // The element count is computed in long, so an extreme first and last cannot overflow int.
  if (!CheckElementCount(static_cast<long>(last) - first + 1)) return false;
  if (field.type == CellType::kAlpha) {
    // Text arrays are built in fresh storage. Only a complete build replaces the variable's value;
    // on failure the block is freed and the variable is left as it was.
    ArrayStorage array;
    for (const auto& [element, cell] : field.cells) {
      if (!AlphaSetIndex(array, element, cell.text)) {
        BlockFree(array.block);
        return false;
      }
    }
    ClearValue(variable);
    variable->type = ElementType::kAlpha;
    variable->flags |= kValueDefined | kValueArray;
    variable->array = array;
    return true;
  }
  const ElementType type = field.type == CellType::kDateTime ? ElementType::kDateTime : ElementType::kReal;
  // Elements without a cell keep what MakeArray put there.
  if (!MakeArray(variable, type, last - first + 1)) return false;
  variable->array.first = static_cast<std::int16_t>(first);
  variable->array.last = static_cast<std::int16_t>(last);
  if (type == ElementType::kDateTime) {
    LockedElements<DateTimePayload> elements(variable->array);
    // Cells land at their offset from first. For example, cells at elements 5 and 8 fill offsets 0
    // and 3 of an array 5..8.
    for (const auto& [element, cell] : field.cells) elements[element - first] = cell.date;
  } else {
    LockedElements<double> elements(variable->array);
    for (const auto& [element, cell] : field.cells) elements[element - first] = cell.real;
  }
  return true;
}

}  // namespace

bool IsVariableName(std::string_view name) {
  const std::size_t period = name.find('.');
  if (period == std::string_view::npos) return IsPlainName(name);
  // A second period lands in the member part and fails there, because '.' is not a name character.
  return IsPlainName(name.substr(0, period)) && IsPlainName(name.substr(period + 1));
}

Value* VariableOfName(std::string_view name, bool create, bool report) {
  if (!IsVariableName(name)) {
    if (report) ReportError(kInvalidVariable);
    return nullptr;
  }
  const std::size_t period = name.find('.');
  const std::string_view family = name.substr(0, period);
  const std::string_view member = period == std::string_view::npos ? std::string_view() : name.substr(period + 1);
  // Only creation looks up or adds a global; otherwise the name must exist already.
  const LookupMode mode = create ? LookupMode::kFindOrCreateGlobal : LookupMode::kFindOnly;
  Value* variable = LookupName(std::string(family), mode);
  // A plain name, or a family that was not found, ends the lookup here, passed through
  // ResolveAlias.
  if (variable == nullptr || period == std::string_view::npos) return ResolveAlias(variable);
  // The member is searched in the family the alias leads to, using only its first kSignificant
  // characters.
  Value* found = LookupMember(ResolveAlias(variable), std::string(member.substr(0, kSignificant)), create);
  return ResolveAlias(found);
}

CellType CellTypeOf(const Value* variable) {
  switch (variable->type) {
    case ElementType::kAlpha: return CellType::kAlpha;
    case ElementType::kDateTime: return CellType::kDateTime;
    default: return CellType::kReal;
  }
}

bool TakeCells(const Value* variable, bool formatted, TransferField& field) {
  field.type = CellTypeOf(variable);
  field.scalar = !variable->IsArray();
  // A scalar is carried as element 1.
  const int first = variable->IsArray() ? variable->array.first : 1;
  const int last = variable->IsArray() ? variable->array.last : 1;
  field.cells.Reserve(static_cast<std::size_t>(last - first + 1));
  if (!formatted) {
    for (int index = first; index <= last; ++index) field.cells.Put(index, ElementValue(variable, index));
    return true;
  }
  ElementTexts texts(variable);
  for (int index = first; index <= last; ++index) {
    std::string text;
    // The first element that fails to format ends the export with false. The cells taken before it
    // stay in the field.
    if (!texts.Text(index, text)) return false;
    field.cells.Put(index, CellValue::Text(std::move(text)));
  }
  return true;
}

bool StoreField(const TransferField& field, Value* variable) {
  if (field.scalar) {
    // A scalar field must hold at least one cell, and its lowest element supplies the value.
    const CellValue& cell = field.cells.begin()->second;
    ClearValue(variable);
    switch (field.type) {
      case CellType::kAlpha:
        if (!SetString(*variable, cell.text.data(), static_cast<int>(cell.text.size()))) return false;
        break;
      case CellType::kDateTime: variable->SetDateTime(cell.date.day, cell.date.second); break;
      default: variable->SetReal(cell.real); break;
    }
  } else if (!StoreArray(field, variable)) {
    return false;
  }
  // Format 0 is the default. It is also set when there is no usable format text, so an earlier
  // format does not survive the import.
  int format = 0;
  if (!field.format.empty()) {
    const ElementType type = field.type == CellType::kAlpha      ? ElementType::kAlpha
                             : field.type == CellType::kDateTime ? ElementType::kDateTime
                                                                 : ElementType::kReal;
    // A format text from a file that is not usable leaves the default.
    if (CheckFormat(field.format, type) == 0) format = std::max(FindOrAppendFormat(type, field.format), 0);
  }
  SetValueFormatNumber(variable, format);
  return true;
}

}  // namespace mvn

/*
 * Keeps a Sheet's columns tied to live variables and turns their elements into cell text. Each
 * column stores its variable together with the symbol serial seen when it was added or refreshed.
 * LiveVariable clears that pointer once the symbol is no longer alive with that serial or stops
 * being data. RemoveDeadColumns then erases such columns while keeping the selection and each
 * pane's first column in range. Rows are 0-based and stand for element row + 1, which RowValid
 * checks before any formatting.
 */
#include "views/sheet/sheet_columns.h"

#include <algorithm>
#include <array>

#include "core/symbol_table.h"
#include "library/format_element.h"
#include "library/format_lists.h"
#include "library/output_context.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int { kNoColumnSpace = 1753 };

constexpr int kCellTextSize = 256;
constexpr int kMostHashes = 40;
constexpr char kControlStandIn = 127;

}  // namespace

Value* LiveVariable(SheetColumn& column) {
  // Unless SymbolAlive accepts the recorded serial and the value is still data, the pointer is
  // cleared, and a cleared column never gets its variable back here.
  if (column.variable && !(SymbolAlive(column.variable, column.serial) && column.variable->IsData())) {
    column.variable = nullptr;
  }
  return column.variable;
}

void CheckColumns(SheetRecord& sheet) {
  for (SheetColumn& column : sheet.columns) LiveVariable(column);
}

void RemoveDeadColumns(SheetRecord& sheet) {
  CheckColumns(sheet);
  const int before = static_cast<int>(sheet.columns.size());
  // For example, with columns A, B and C, C selected (2) and B dead, the result is A and C with
  // column 1 selected. If the selected column itself dies, the selection becomes -1.
  int selected = sheet.column;
  int index = 0;
  std::erase_if(sheet.columns, [&](const SheetColumn& column) {
    const bool dead = column.variable == nullptr;
    if (dead && index == sheet.column) selected = -1;
    if (dead && index < sheet.column) --selected;
    ++index;
    return dead;
  });
  if (static_cast<int>(sheet.columns.size()) != before) {
    sheet.column = selected;
    // Each pane's first visible column is cut back to the last remaining column, or to 0 when none
    // remain.
    for (int& first : sheet.first_column) first = std::min(first, std::max<int>(static_cast<int>(sheet.columns.size()) - 1, 0));
  }
}

int CountRows(SheetRecord& sheet) {
  int rows = 0;
  for (SheetColumn& column : sheet.columns) {
    const Value* variable = LiveVariable(column);
    // array.last is 1-based, so it equals the number of rows needed to reach that element. Scalars
    // add nothing, so a sheet of only scalars counts 0 rows.
    if (variable && variable->IsArray()) rows = std::max<int>(rows, variable->array.last);
  }
  return rows;
}

std::string ColumnFamilyName(const SheetColumn& column) {
  if (!column.variable) return {};
  const Symbol& symbol = SymbolOf(column.variable);
  if (symbol.kind != SymbolKind::kMember) return {};
  return SymbolName(ValueAt(symbol.family));
}

std::string ColumnName(const SheetColumn& column) {
  if (!column.variable) return {};
  const std::string full = SymbolName(column.variable);
  // Keeps the part after the last dot: "a.b" gives "b", and a name without a dot stays whole.
  const std::size_t dot = full.rfind('.');
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

std::string ColumnFullName(const SheetColumn& column) { return column.variable ? SymbolName(column.variable) : ""; }

bool RowValid(const Value* variable, int row) {
  if (!variable) return false;
  if (!variable->IsArray()) return row == 0;
  // Element row + 1 must lie in first..last, so an array over elements 3..5 has rows 2, 3 and 4.
  return row + 1 >= variable->array.first && row + 1 <= variable->array.last;
}

// Clamped to row 0 for an array whose first element is below 1.
int FirstValidRow(const Value* variable) { return variable->IsArray() ? std::max(variable->array.first - 1, 0) : 0; }
int LastValidRow(const Value* variable) { return variable->IsArray() ? std::max(variable->array.last - 1, 0) : 0; }

std::optional<std::string> FormatCell(const Value* variable, int row, std::string_view format) {
  if (!RowValid(variable, row)) return std::nullopt;
  std::array<char, kCellTextSize> buffer{};
  std::optional<std::string_view> explicit_format;
  // An empty format passes no format at all, so the element is formatted with its own format.
  if (!format.empty()) explicit_format = format;
  OutputContext context = NewOutputContext(0, buffer.data(), kCellTextSize, explicit_format, false);
  FormatElement(variable, row + 1, context);
  FinishFormat(context);
  FinishOutput(context);
  std::string text = OutputText(context);
  for (char& c : text) {
    // Control characters other than tab, newlines included, become 127, which keeps each cell on
    // one line.
    if (static_cast<unsigned char>(c) < 32 && c != '\t') c = kControlStandIn;
  }
  return text;
}

std::string CellText(SheetColumn& column, int row) {
  const Value* variable = LiveVariable(column);
  if (!RowValid(variable, row)) return {};
  std::array<char, kListedFormatLimit> format{};
  const int length = FormatListEntry(variable->type, column.format, format.data(), static_cast<int>(format.size()));
  // An entry that cannot be read leaves the value's own format.
  const std::string_view chosen = length < 0 ? std::string_view() : std::string_view(format.data(), static_cast<std::size_t>(length));
  return FormatCell(variable, row, chosen).value_or("");
}

std::string FitRealText(std::string text, int width, int char_width) {
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  // The number of characters that fit is rounded to the nearest whole: width 45 at 8 pixels gives
  // (45 + 4) / 8 = 6, so "1234567" becomes "######". A char width of 0 is treated as 1.
  const int fit = std::max((width + char_width / 2) / std::max(char_width, 1), 0);
  if (static_cast<int>(text.size()) > fit) return std::string(static_cast<std::size_t>(std::min(fit, kMostHashes)), '#');
  return text;
}

bool AddOrRefreshColumn(SheetRecord& sheet, Value* variable, std::optional<int> width) {
  // This serial is what LiveVariable checks the column's variable against later.
  const std::uint16_t serial = SymbolOf(variable).serial;
  const int format = ValueFormatNumber(variable);
  // A variable already shown is refreshed instead of added again, and a width below 1 leaves the
  // column's width as it was.
  for (SheetColumn& column : sheet.columns) {
    if (column.variable != variable) continue;
    column.serial = serial;
    column.format = format;
    if (width && *width >= 1) column.width = *width;
    return true;
  }
  try {
    sheet.columns.push_back({variable, serial, width.value_or(DefaultColumnWidth()), format});
  } catch (const std::bad_alloc&) {
    return ReportFailure(kNoColumnSpace);
  }
  return true;
}

}  // namespace mvn

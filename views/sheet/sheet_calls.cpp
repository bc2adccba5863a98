/*
 * Implements the Sheet procedures and functions of the language and registers them. SheetProcedure
 * and SheetFunction dispatch each call by id, and the generic select, query and control calls get
 * the Sheet's hooks through kSheetCalls. SheetNew and SheetUpdate both end in AddColumns, which
 * first drops columns whose variables died and then turns each argument into columns, one for each
 * data member of a family. When a sheet gains columns without a selection, AddColumns selects the
 * first cell. The scroll control action finds a column by variable or by family and moves the
 * selection to a 1-based element.
 */
#include "views/sheet/sheet_calls.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/arguments.h"
#include "core/builtins.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"
#include "tools/framework/form_tools.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "views/sheet/sheet_columns.h"
#include "views/sheet/sheet_print.h"
#include "views/sheet/sheet_selection.h"
#include "views/sheet/sheet_window.h"

namespace mvn {
namespace {

// Error numbers passed to ReportError and ReportFailure.
enum Message : int {
  kNewSyntax = 1746,
  kCannotCreate = 1747,
  kSelectSyntax = 1748,
  kQuerySyntax = 1749,
  kTooManyWidths = 1750,
  kWidthNotReal = 1751,
  kNotNamedVariable = 1752,
  kScrollSyntax = 1754,
  kNotVariableName = 1755,
  kNoColumnOfVariable = 1756,
  kCannotScrollTo = 1757,
};

// Procedures and functions are registered as separate builtin kinds, so both id ranges can start
// at 200.
enum ProcedureId : int { kControlId = 200, kNewId = 201, kSelectId = 202, kSetProcId = 203, kUpdateId = 204 };
enum FunctionId : int { kQueryId = 200, kQueryUniqueId = 201 };

// The SheetControl action handled by ScrollTo; ControlSheet answers nullopt for every other
// action.
constexpr int kScrollAction = 13;
constexpr int kLastSheetNumber = 32767;
constexpr int kSheetItemType = 128;

// The width modifier w: w characters and the margin, at most what the
// screen can show beside the row header and the scroll bar.
int WidthOfCharacters(double characters) {
  const SheetMeasures& m = Measures();
  // The widest column is the screen width plus one, less the row header and the scroll bar.
  const int widest = GetSystemMetrics(SM_CXSCREEN) + 1 - m.row_header_width - m.scroll_width;
  // Adding 0.5 before the truncating cast rounds the character pixels: 2.5 characters of 7 pixels
  // give 17.5, then 18 once the margin is added and the result is cut.
  const double pixels = characters * m.char_width + 0.5 + kCellMargin;
  return static_cast<int>(std::min(pixels, static_cast<double>(widest)));
}

// The data members of a family in member order.
std::vector<Value*> DefinedMembers(Value* family) {
  std::vector<Value*> members;
  // Members form a list linked through next_member that ends at index 0; an alias counts as the
  // value it resolves to, and anything that is not a named data value is skipped.
  for (SymbolIndex m = SymbolOf(family).first_member; m != 0; m = SymbolAt(m).next_member) {
    Value* member = ResolveAlias(ValueAt(m));
    if (member && member->IsNamed() && member->IsData()) members.push_back(member);
  }
  return members;
}

bool HasMembers(const Value* value) { return IsTableValue(value) && SymbolOf(value).first_member != 0; }

// Adds (or refreshes) the columns of arguments from..parameters-1, each
// with the width of its modifier when `widths` holds one.
bool AddColumns(SheetRecord& sheet, const BuiltinCall& call, int from, const std::vector<std::optional<int>>& widths) {
  // Dead columns are dropped before any are added, so column indexes and the selection fix below
  // refer only to live columns.
  RemoveDeadColumns(sheet);
  bool added = true;
  for (int i = from; i < call.parameters && added; ++i) {
    Value* given = ResolveAlias(call.Parameter(i));
    const std::size_t w = static_cast<std::size_t>(i - from);
    // Widths line up with the arguments counted from `from`. An argument past the last width gets
    // none, which keeps an existing column's width and gives a new column the default.
    const std::optional<int> width = w < widths.size() ? widths[w] : std::nullopt;
    std::vector<Value*> variables;
    // A named family with members becomes one column per data member, all sharing the argument's
    // width; a plain named data variable becomes a single column.
    if (given && given->IsNamed() && HasMembers(given)) {
      variables = DefinedMembers(given);
    } else if (given && given->IsNamed() && given->IsData()) {
      variables.push_back(given);
    }
    // An argument that yields no column is reported and stops the loop, but columns added for
    // earlier arguments remain.
    if (variables.empty()) {
      ReportError(kNotNamedVariable);
      added = false;
      break;
    }
    for (Value* variable : variables) {
      if (!AddOrRefreshColumn(sheet, variable, width)) {
        added = false;
        break;
      }
    }
  }
  // A sheet that has columns but no selection (column below 0) gets its first cell selected in
  // pane 1.
  if (!sheet.columns.empty() && sheet.column < 0) {
    sheet.pane = 1;
    sheet.column = 0;
    sheet.row = 0;
    sheet.remembered_row = 0;
  }
  // The sheet is refreshed even after a failure, since earlier arguments may already have added
  // columns.
  RefreshSheet(sheet);
  return added;
}

std::optional<bool> ScrollTo(HWND tool, const BuiltinCall& call) {
  // The call needs exactly two modifiers: the variable and its 1-based element.
  if (call.modifiers != 2) return ReportFailure(kScrollSyntax);
  Value* variable = call.Modifier(0);
  // The name is checked on the variable as written, before its alias is resolved.
  if (!variable || !variable->IsNamed()) {
    ReportError(kNotVariableName, DescribeValue(variable));
    return ReportFailure(kScrollSyntax);
  }
  variable = ResolveAlias(variable);
  const auto row = GetShort(call.Modifier(1));
  if (!row) return ReportFailure(kScrollSyntax);
  SheetRecord& sheet = *SheetOf(tool);
  // Forgetting dead variables first means a column whose variable was removed cannot match.
  CheckColumns(sheet);
  const SymbolIndex family = IndexOf(variable);
  // The first column in order wins if it holds the variable itself or a member whose family is the
  // given variable, so naming a family scrolls to that family's first member column.
  const auto found = std::find_if(sheet.columns.begin(), sheet.columns.end(), [&](const SheetColumn& column) {
    return column.variable && (column.variable == variable || SymbolOf(column.variable).family == family);
  });
  if (found == sheet.columns.end()) return ReportFailure(kNoColumnOfVariable);
  // The row is 1-based in the call and 0-based in the sheet, so element 5 is row 4. It must lie
  // within the valid elements of the matched column's variable.
  if (!RowValid(found->variable, *row - 1)) return ReportFailure(kCannotScrollTo);
  const int column = static_cast<int>(found - sheet.columns.begin());
  // If a pending edit cannot be committed, the selection stays where it was, yet the call still
  // returns true.
  if (!CommitEdit(sheet)) return true;
  sheet.column = column;
  sheet.row = *row - 1;
  // Only array columns record the row to return to.
  if (found->variable->IsArray()) sheet.remembered_row = sheet.row;
  ScrollIntoView(sheet);
  InvalidateRect(tool, nullptr, FALSE);
  return true;
}

std::optional<bool> ControlSheet(HWND tool, int action, const BuiltinCall& call) {
  if (action == kScrollAction) return ScrollTo(tool, call);
  return std::nullopt;
}

// The Sheet hooks and syntax error numbers used by the generic Select, Query and Control calls.
const ToolCalls kSheetCalls{
    .kind = kKindSheet,
    .select_syntax = kSelectSyntax,
    .query_syntax = kQuerySyntax,
    .control = ControlSheet,
    .print = PrintSheetToProgramDocument,
};

// SheetNew(rsNum [, g1data [,..gNfam] [; asTitle [, rsStyle]])
bool NewSheet(const BuiltinCall& call) {
  // One required parameter, the sheet number, and at most two modifiers, the title and the style.
  if (call.parameters < 1 || call.modifiers > 2) return ReportFailure(kNewSyntax);
  const auto number = GetRangedInt(call.Parameter(0), 1, kLastSheetNumber, "Sheet number");
  if (!number) return ReportFailure(kNewSyntax);
  std::string title;
  if (const Value* given = call.Modifier(0)) {
    if (!ExpectString(given)) return ReportFailure(kNewSyntax);
    title = std::string(StringText(given->string));
  }
  // A missing or empty title becomes a default built from the number: sheet 3 is titled "Sheet 3".
  if (title.empty()) title = "Sheet " + std::to_string(*number);
  WORD style = kDefaultSheetStyle;
  if (const Value* given = call.Modifier(1)) {
    const auto checked = GetToolStyle(given);
    if (!checked) return ReportFailure(kNewSyntax);
    style = *checked;
  }
  const HWND workspace = ToolWorkspace();
  // An existing sheet with the same number is destroyed before the new one is created.
  if (const HWND old = FindTool(kKindSheet, *number, workspace)) SendMessage(workspace, WM_MDIDESTROY, old, 0);
  // Without a workspace nothing is created, and the call fails with kCannotCreate.
  const HWND sheet = workspace ? CreateSheetWindow(workspace, *number, title, style) : 0;
  if (!sheet) return ReportFailure(kCannotCreate);
  const RECT r = ToolRect(sheet);
  // The sheet keeps its size and moves to the next cascade position for its width.
  const POINT at = CascadePosition(workspace, r.right - r.left);
  MoveWindow(sheet, at.x, at.y, r.right - r.left, r.bottom - r.top, FALSE);
  // The sheet is made current before its columns are added, so it stays current even when adding a
  // column fails.
  SetCurrentTool(kKindSheet, sheet);
  // The variables start at parameter 1. No widths are given, so new columns take the default.
  return AddColumns(*SheetOf(sheet), call, 1, {});
}

// SheetUpdate(g1 [, .. gN] [; w1 [, .. wM]])
bool UpdateSheet(const BuiltinCall& call) {
  const HWND tool = CurrentToolOrReport(kKindSheet);
  if (!tool) return false;
  // Each modifier is the width for the argument at the same position, so there cannot be more
  // modifiers than arguments.
  if (call.modifiers > call.parameters) return ReportFailure(kTooManyWidths);
  std::vector<std::optional<int>> widths;
  for (int i = 0; i < call.modifiers; ++i) {
    const Value* given = call.Modifier(i);
    // An empty modifier keeps that column's width, or gives a new column the default.
    if (!given) {
      widths.emplace_back();
      continue;
    }
    const auto characters = given->IsDataScalar() && given->IsRealType() ? GetReal(given) : std::nullopt;
    if (!characters) return ReportFailure(kWidthNotReal);
    // A negative width asks for the default column width; any other value is a count of characters
    // turned into pixels.
    widths.emplace_back(*characters < 0 ? DefaultColumnWidth() : WidthOfCharacters(*characters));
  }
  return AddColumns(*SheetOf(tool), call, 0, widths);
}

// SheetSelect and SheetSetProc reject modifiers, and an unknown id returns false.
bool SheetProcedure(const BuiltinCall& call) {
  switch (call.id) {
    case kControlId: return ControlToolCall(call, kSheetCalls);
    case kNewId: return NewSheet(call);
    case kSelectId:
      if (!NoModifiers(call)) return false;
      return SelectToolCall(call, kSheetCalls);
    case kSetProcId:
      if (!NoModifiers(call)) return false;
      return SetProcCall(call, kKindSheet, 0);
    case kUpdateId: return UpdateSheet(call);
    default: return false;
  }
}

bool SheetFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kQueryId: return QueryToolCall(call, kSheetCalls);
    case kQueryUniqueId:
      if (!NoModifiers(call)) return false;
      return UniqueToolNumberCall(call, kKindSheet);
    default: return false;
  }
}

}  // namespace

void RegisterSheetCalls() {
  // Form items of type kSheetItemType are created as sheets through CreateSheetInForm.
  RegisterFormTool(kSheetItemType, {kKindSheet, CreateSheetInForm});
  RegisterBuiltins(kControlId, kUpdateId, SheetProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kQueryId, kQueryUniqueId, SheetFunction, BuiltinKind::kFunction);
}

}  // namespace mvn

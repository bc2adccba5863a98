/*
 * Implements the language's Board procedures and functions and the Board form item. BoardNew
 * checks the number, the optional title and style modifiers and the template, destroys any Board
 * of the same number in the workspace, creates the window and adds the families; BoardUpdate adds
 * families to the current Board. Select, Control, Query and the unique-number function go through
 * the shared tool calls set up by kBoardCalls. Each family is stored with its symbol's serial, so
 * later code can tell when it has gone. RegisterBoardCalls binds procedure ids 170 to 174,
 * function ids 170 and 171, and form item type 64.
 */
#include "views/board/board_calls.h"

#include <algorithm>
#include <string>

#include "core/arguments.h"
#include "core/builtins.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "resources/name_hash.h"
#include "runtime/reporting.h"
#include "tools/framework/form_tools.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "views/board/board_cells.h"
#include "views/board/board_print.h"
#include "views/board/board_window.h"

namespace mvn {
namespace {

// Message numbers passed to ReportFailure; kBadFormModifier is reported together with the number
// of the modifier at fault.
enum Message : int {
  kBadFormModifier = 1155,  // "Unable to process modifier number %d."
  kNewSyntax = 1676,
  kCannotCreate = 1681,
  kBoardFull = 1682,
  kNotFamily = 1683,
  kSelectSyntax = 1684,
  kQuerySyntax = 1685,
};

// Procedures and functions are registered as separate ranges, which is why kControlId and kQueryId
// can share 170.
enum ProcedureId : int { kControlId = 170, kNewId = 171, kSelectId = 172, kSetProcId = 173, kUpdateId = 174 };
enum FunctionId : int { kQueryId = 170, kQueryUniqueId = 171 };

// Board numbers accepted by BoardNew run from 1 up to this.
constexpr int kLastBoardNumber = 32767;
constexpr int kBoardItemType = 64;

// Settings for the shared tool calls: which syntax message select and query report, and how a
// Board prints into the program's document.
const ToolCalls kBoardCalls{
    .kind = kKindBoard,
    .select_syntax = kSelectSyntax,
    .query_syntax = kQuerySyntax,
    .print = PrintBoardToProgramDocument,
};

// Compares each entry's live value with value by pointer; a family that has gone reads as nullptr,
// so it can match only a null value. Returns -1 when there is no match.
int IndexOfFamily(BoardRecord& board, const Value* value) {
  for (int i = 0; i < static_cast<int>(board.families.size()); ++i) {
    if (LiveFamily(board, i) == value) return i;
  }
  return -1;
}

// A member of a family on the Board: its cell flashes.
bool FlashMember(BoardRecord& board, const Value* value) {
  // Only a table member whose family is already on this Board qualifies; otherwise false, and
  // AddFamily goes on to its own checks. Returns true even when no layout position names the
  // member, in which case nothing flashes.
  if (!IsTableValue(value) || SymbolOf(value).kind != SymbolKind::kMember) return false;
  const int family = IndexOfFamily(board, ValueAt(SymbolOf(value).family));
  if (family < 0) return false;
  const std::string_view name = SymbolOf(value).Name();
  for (int position = 0; position < board.Positions(); ++position) {
    if (SameName(board.layout.members[static_cast<std::size_t>(position)], name)) {
      FlashBoardCell(board, family, position);
      break;
    }
  }
  return true;
}

// The alias is resolved first, so an alias and its target count as the same family. Order of
// checks: already on the Board (just redraw), a member (flash), a named value with members, then
// the kMostBoardFamilies limit.
bool AddFamily(BoardRecord& board, Value* given) {
  Value* value = ResolveAlias(given);
  if (const int on_board = IndexOfFamily(board, value); on_board >= 0) {
    InvalidateRect(board.window, nullptr, FALSE);
    return true;
  }
  if (FlashMember(board, value)) return true;
  if (!value || !value->IsNamed() || SymbolOf(value).first_member == 0) return ReportFailure(kNotFamily);
  if (static_cast<int>(board.families.size()) >= kMostBoardFamilies) return ReportFailure(kBoardFull);
  board.families.push_back({value, SymbolOf(value).serial});
  InvalidateRect(board.window, nullptr, FALSE);
  return true;
}

// Dead families are dropped first, so they don't count against the limit and the selection is
// remapped. Stops at the first parameter that fails; the ones before it stay added.
bool AddFamilies(BoardRecord& board, const BuiltinCall& call, int from) {
  RemoveDeadFamilies(board);
  InvalidateRect(board.window, nullptr, FALSE);
  for (int i = from; i < call.parameters; ++i) {
    if (!AddFamily(board, call.Parameter(i))) return false;
  }
  return true;
}

// A top-level Board starts at its natural size.
void SizeToGrid(HWND tool, const BoardRecord& board) {
  RECT window = ToolRect(tool);
  RECT client{};
  GetClientRect(tool, &client);
  const SIZE grid = BoardNaturalSize(board);
  // Outer size is the grid, at least 1, plus the frame. Example: grid width 300, window width 310,
  // client width 302 gives 308.
  const int width = std::max<int>(grid.cx, 1) + (window.right - window.left) - client.right;
  const int height = std::max<int>(grid.cy, 1) + (window.bottom - window.top) - client.bottom;
  const POINT at = CascadePosition(ToolWorkspace(), width);
  MoveWindow(tool, at.x, at.y, width, height, FALSE);
}

// BoardNew (rsNum , tplFam [, r1fam [,..rNfam] [; asTitle [, rsStyle]])
bool NewBoard(const BuiltinCall& call) {
  // At least the number and the template are required; the title and style are the only modifiers.
  if (call.parameters < 2 || call.modifiers > 2) return ReportFailure(kNewSyntax);
  const auto number = GetRangedInt(call.Parameter(0), 1, kLastBoardNumber, "Board number");
  if (!number) return ReportFailure(kNewSyntax);
  std::string title;
  if (const Value* given = call.Modifier(0)) {
    if (!ExpectString(given)) return ReportFailure(kNewSyntax);
    title = std::string(StringText(given->string));
  }
  // An absent or empty title becomes "Board 7" for number 7.
  if (title.empty()) title = "Board " + std::to_string(*number);
  WORD style = kDefaultBoardStyle;
  if (const Value* given = call.Modifier(1)) {
    const auto checked = GetToolStyle(given);
    if (!checked) return ReportFailure(kNewSyntax);
    style = *checked;
  }
  BoardTemplate layout;
  // The template is read before anything is destroyed, so a bad template leaves an existing Board
  // of that number in place.
  if (!ReadBoardTemplate(call.Parameter(1), layout)) return false;
  const HWND workspace = ToolWorkspace();
  if (const HWND old = FindTool(kKindBoard, *number, workspace)) SendMessage(workspace, WM_MDIDESTROY, old, 0);
  const HWND tool = workspace ? CreateBoardWindow(workspace, *number, title, style) : 0;
  if (!tool) return ReportFailure(kCannotCreate);
  BoardRecord& board = *BoardOf(tool);
  // The layout must be in place before AddFamilies, because FlashMember reads layout.members.
  board.layout = std::move(layout);
  // A failed BoardNew leaves no Board.
  if (!AddFamilies(board, call, 2)) {
    SendMessage(workspace, WM_MDIDESTROY, tool, 0);
    return false;
  }
  SizeToGrid(tool, board);
  SetCurrentTool(kKindBoard, tool);
  return true;
}

bool UpdateBoard(const BuiltinCall& call) {
  if (!NoModifiers(call)) return false;
  // Acts on the current Board; every parameter, from index 0, is a family.
  const HWND tool = CurrentToolOrReport(kKindBoard);
  if (!tool) return false;
  return AddFamilies(*BoardOf(tool), call, 0);
}

bool BoardProcedure(const BuiltinCall& call) {
  switch (call.id) {
    case kControlId: return ControlToolCall(call, kBoardCalls);
    case kNewId: return NewBoard(call);
    case kSelectId:
      if (!NoModifiers(call)) return false;
      return SelectToolCall(call, kBoardCalls);
    case kSetProcId:
      if (!NoModifiers(call)) return false;
      return SetProcCall(call, kKindBoard, 0);
    case kUpdateId: return UpdateBoard(call);
    default: return false;
  }
}

bool BoardFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kQueryId: return QueryToolCall(call, kBoardCalls);
    case kQueryUniqueId:
      if (!NoModifiers(call)) return false;
      return UniqueToolNumberCall(call, kKindBoard);
    default: return false;
  }
}

// FormSetObject(rsID, _Board, ...; tplFam): the item's template, the only
// modifier a Board item takes.
bool TakeFormTemplate(HWND tool, const BuiltinCall& call, int first) {
  // Modifiers for the item begin at index first. With none, the layout is kept; with more than
  // one, the error carries parameters + first + 2, e.g. 5 for 3 parameters and first 0.
  if (call.modifiers <= first) return true;
  if (call.modifiers > first + 1) return ReportFailure(kBadFormModifier, call.parameters + first + 2);
  Value* family = call.Modifier(first);
  BoardRecord* board = BoardOf(tool);
  if (!board) return false;
  BoardTemplate layout;
  if (!ReadBoardTemplate(family, layout)) return false;
  board->layout = std::move(layout);
  // The selection is cleared along with the old template.
  board->selected = -1;
  InvalidateRect(tool, nullptr, FALSE);
  return true;
}

// A Board item's `_Default` size: its grid and a pixel each way beyond.
SIZE BoardItemSize(HWND tool) {
  const BoardRecord* board = BoardOf(tool);
  if (!board) return {1, 1};
  const SIZE grid = BoardNaturalSize(*board);
  // Example: a 300 by 80 grid gives 302 by 82.
  return {grid.cx + 2, grid.cy + 2};
}

}  // namespace

void RegisterBoardCalls() {
  RegisterFormTool(kBoardItemType, {kKindBoard, CreateBoardInForm, TakeFormTemplate, BoardItemSize});
  RegisterBuiltins(kControlId, kUpdateId, BoardProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kQueryId, kQueryUniqueId, BoardFunction, BuiltinKind::kFunction);
}

}  // namespace mvn

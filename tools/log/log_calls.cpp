/*
 * Carries out the Log built-ins of the language. RegisterLogCalls enters the procedures and the
 * functions as two id ranges and makes the Log an item type of Forms; LogProcedure and LogFunction
 * dispatch by id. LogSelect, LogControl and LogQ go through the shared tool calls with kLogCalls,
 * which supplies the Log's own control actions, the automatic placing of predefined Logs (those
 * with a negative number), its font and its printing. LogNew creates a numbered Log itself, and
 * LogQSize and LogQStr read the text of the current Log.
 */
#include "tools/log/log_calls.h"

#include <algorithm>
#include <string>

#include "core/arguments.h"
#include "core/builtins.h"
#include "core/position_resolve.h"
#include "core/strings.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/framework/form_tools.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "tools/log/log_print.h"
#include "tools/log/log_window.h"

namespace mvn {
namespace {

enum Message : int {
  kTabsSyntax = 1403,
  kNewSyntax = 1566,
  kCannotCreate = 1567,
  kSelectSyntax = 1568,
  kPredefinedSetProc = 1569,
  kQuerySyntax = 1570,
  kQueryStrSyntax = 1571,
};

// Built-in ids: procedures and functions have separate id spaces.
enum ProcedureId : int { kLogControlId = 180, kLogNewId = 181, kLogSelectId = 182, kLogSetProcId = 183 };
enum FunctionId : int { kLogQId = 180, kLogQSizeId = 181, kLogQStrId = 182, kLogQUniqueId = 183 };

// Log numbers run from 1 to this; LogQStr reads at most this many characters.
constexpr int kLastLogNumber = 32767;
constexpr int kLastQueryLength = 32767;

// _SetTabs: a width position value against the Log's client width, kept in
// dialog units; _Default puts back the default.
bool SetTabs(HWND log, const BuiltinCall& call) {
  // _SetTabs takes exactly one modifier, the width code.
  if (call.modifiers != 1) return ReportFailure(kTabsSyntax);
  const auto code = GetSize(call.Modifier(0), Axis::kHorizontal);
  if (!code) return false;
  WORD units = kDefaultLogTabWidth;
  if (*code != kPositionDefault) {
    RECT client{};
    GetClientRect(log, &client);
    const int pixels = ResolveSpan(client.right, 0, *code, Clamp::kNone).size;
    const int base = LOWORD(static_cast<DWORD>(GetDialogBaseUnits()));
    // Pixels become dialog units, four per horizontal base unit, rounded to the nearest: with a
    // base of 8 and 100 pixels, (4 + 400) / 8 = 50 units.
    units = static_cast<WORD>((base / 2 + 4 * pixels) / base);
  }
  SetLogTabWidth(log, units);
  return true;
}

std::optional<bool> ControlLog(HWND log, int action, const BuiltinCall& call) {
  switch (action) {
    // A Log numbered 0 or above answers nothing here, as for actions not handled; only a
    // predefined Log is sent WM_CLOSE, once no modifiers were given.
    case kControlClose:
      // The user's close: a predefined Log is hidden and emptied.
      if (LogNumber(log) >= 0) return std::nullopt;
      if (!NoModifiers(call)) return false;
      SendMessage(log, WM_CLOSE, 0, 0);
      return true;
    case kControlClear:
      if (!NoModifiers(call)) return false;
      ClearLogText(log);
      return true;
    case kControlSetTabs:
      return SetTabs(log, call);
    default:
      return std::nullopt;
  }
}

// The predefined Logs are placed automatically (when hidden, into their
// default place); other Logs keep their place.
bool PlaceIfPredefined(HWND log) {
  // A numbered Log answers false, so ShowTool keeps its place; a predefined one answers true and
  // is moved to its default place only while hidden.
  if (LogNumber(log) >= 0) return false;
  if (!IsWindowVisible(log)) PlacePredefinedLog(log);
  return true;
}

const ToolCalls kLogCalls{
    .kind = kKindLog,
    .select_syntax = kSelectSyntax,
    .query_syntax = kQuerySyntax,
    .control = ControlLog,
    .place_automatically = PlaceIfPredefined,
    .set_font = SetLogFont,
    .print = PrintLogToProgramDocument,
};

// LogNew(rsLogNum; asTitle, rsStyle)
bool NewLog(const BuiltinCall& call) {
  // Up to two modifiers, the title and the style; the number must lie in 1..kLastLogNumber.
  if (call.modifiers > 2) return ReportFailure(kNewSyntax);
  const auto number = GetRangedInt(call.Parameter(0), 1, kLastLogNumber, "Log number");
  if (!number) return ReportFailure(kNewSyntax);
  std::string title = "Log " + std::to_string(*number);
  if (const Value* given = call.Modifier(0)) {
    if (!ExpectString(given)) return ReportFailure(kNewSyntax);
    title = std::string(StringText(given->string));
  }
  WORD style = kDefaultLogStyle;
  if (const Value* given = call.Modifier(1)) {
    const auto checked = GetToolStyle(given);
    if (!checked) return ReportFailure(kNewSyntax);
    style = *checked;
  }
  const HWND workspace = ToolWorkspace();
  // A Log with the same number is replaced without a close request.
  if (const HWND old = FindTool(kKindLog, *number, workspace)) {
    SendMessage(workspace, WM_MDIDESTROY, old, 0);
  }
  // No workspace and a failed creation both end in the creation failure report.
  const HWND log = workspace ? CreateLogWindow(workspace, *number, title, style) : 0;
  if (!log) return ReportFailure(kCannotCreate);
  const RECT r = ToolRect(log);
  // The new Log keeps the size it was created with and moves to the next cascade place; FALSE
  // skips the repaint.
  const POINT at = CascadePosition(workspace, r.right - r.left);
  MoveWindow(log, at.x, at.y, r.right - r.left, r.bottom - r.top, FALSE);
  // The Log becomes the one that LogQSize and LogQStr read through CurrentToolOrReport.
  SetCurrentTool(kKindLog, log);
  return true;
}

// LogQStr([rsStart [, rsLen]])
bool QueryText(const BuiltinCall& call) {
  if (call.parameters > 2) return ReportFailure(kQueryStrSyntax);
  if (!NoModifiers(call)) return false;
  long start = 1;
  if (const Value* given = call.Parameter(0)) {
    const auto value = GetLong(given);
    if (!value) return ReportFailure(kQueryStrSyntax);
    start = std::max<long>(*value, 1);
  }
  int length = kLastQueryLength;
  if (const Value* given = call.Parameter(1)) {
    const auto value = GetRangedInt(given, 0, kLastQueryLength, "rsLen");
    if (!value) return ReportFailure(kQueryStrSyntax);
    length = *value;
  }
  const HWND log = CurrentToolOrReport(kKindLog);
  if (!log) return false;
  const std::string text = LogText(log);
  const std::size_t from = static_cast<std::size_t>(start - 1);
  // Positions count from 1, and substr shortens a length running past the end: for "abcdef", start
  // 3 with rsLen 2 gives "cd", start 5 alone gives "ef", start 9 gives "".
  const std::string piece = from < text.size() ? text.substr(from, static_cast<std::size_t>(length)) : std::string();
  return SetString(*call.result, piece.data(), static_cast<int>(piece.size()));
}

bool LogProcedure(const BuiltinCall& call) {
  switch (call.id) {
    case kLogControlId: return ControlToolCall(call, kLogCalls);
    case kLogNewId: return NewLog(call);
    case kLogSelectId: return SelectToolCall(call, kLogCalls);
    case kLogSetProcId: return SetProcCall(call, kKindLog, kPredefinedSetProc);
    default: return false;
  }
}

bool LogFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kLogQId: return QueryToolCall(call, kLogCalls);
    case kLogQSizeId: {
      if (!NoModifiers(call)) return false;
      const HWND log = CurrentToolOrReport(kKindLog);
      if (!log) return false;
      call.result->SetInteger(static_cast<std::int32_t>(LogTextLength(log)));
      return true;
    }
    case kLogQStrId: return QueryText(call);
    case kLogQUniqueId:
      if (!NoModifiers(call)) return false;
      return UniqueToolNumberCall(call, kKindLog);
    default: return false;
  }
}

}  // namespace

void RegisterLogCalls() {
  constexpr int kLogItemType = 256;
  RegisterFormTool(kLogItemType, {kKindLog, CreateLogInForm});
  // Procedures and functions have separate id spaces, so both ranges can start at 180.
  RegisterBuiltins(kLogControlId, kLogSetProcId, LogProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kLogQId, kLogQUniqueId, LogFunction, BuiltinKind::kFunction);
}

}  // namespace mvn

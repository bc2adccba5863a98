/*
 * Implements the DDE builtins and the shell's DDE hooks. DDENew either accepts a server session
 * that is waiting in kServerAsked or starts a client session and connects it. DDESelect changes
 * the current session or, with -1, selects none. DDESetProc binds a procedure either to the
 * current session or to incoming INITIATE. These handlers share g_none_selected: SelectSession(-1)
 * sets it, MakeCurrent clears it, and SetSessionProc reads it to choose its target.
 * RegisterDdeCalls sets everything up before any call can arrive. WaitForDdeEnd pumps messages and
 * serves the queue until every session has ended or the wait runs out.
 */
#include "tools/dde/dde_arguments.h"
#include "tools/dde/dde_calls.h"

#include <chrono>
#include <string>
#include <thread>

#include "core/arguments.h"
#include "core/strings.h"
#include "platform/dde/dde_transport.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "runtime/runtime_state.h"
#include "tools/dde/dde_initiate.h"
#include "tools/dde/dde_queue.h"
#include "tools/dde/dde_send.h"
#include "tools/dde/dde_serve.h"
#include "tools/dde/dde_session.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_kinds.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

enum Message : int {
  kNewSyntax = 1181,
  kNumberInUse = 1182,
  kCannotCreate = 1183,
  kNoneSelected = 1184,
  kNoCounterpart = 1185,
  kSelectSyntax = 1197,
  kQuerySyntax = 1198,
  kNotFound = 1196,
};

// Procedure and function ids share the values 210 to 212, but they are registered under different
// builtin kinds, so each dispatcher switches only on its own range.
enum ProcedureId : int { kControlId = 210, kSelectId = 211, kSetProcId = 212 };
enum FunctionId : int { kNewId = 210, kQueryId = 211, kUniqueId = 212 };

// Highest session number DDENew accepts; the range starts at 1.
constexpr int kLastSessionNumber = 32767;
// CallDdeEvent calls the bound procedure with four arguments: the session number, the event code
// and the two variable names.
constexpr int kDdeSetProcParameters = 4;
constexpr auto kShutdownWait = std::chrono::seconds(10);

// DDESelect(-1) was the last selection: DDESetProc then registers the
// initiate procedure.
bool g_none_selected = false;

// Clearing the flag makes a later DDESetProc bind to this session rather than to the initiate
// procedure.
void MakeCurrent(HWND session) {
  g_none_selected = false;
  SetCurrentTool(kKindDde, session);
}

// The title and the _AllFormats style of a connected session.
void Finish(HWND session, const BuiltinCall& call, bool all_formats) {
  // NewSession has already checked that the first modifier is a string before it becomes the
  // window title.
  if (call.modifiers >= 1) SetWindowText(session, ArgumentText(call.Modifier(0)).c_str());
  // ORing in the style bit keeps the other tool flags stored in the same word.
  if (all_formats) SetWindowWord(session, kToolFlags, GetWindowWord(session, kToolFlags) | kAllFormatsStyle);
  MakeCurrent(session);
}

// rs = DDENew(rsSessionNum, asApp, asTopic [; asTitle [, _AllFormats]])
bool NewSession(const BuiltinCall& call) {
  // DDENew takes exactly three parameters and at most two modifiers (title, style).
  if (call.parameters != 3 || call.modifiers > 2) return ReportFailure(kNewSyntax);
  const auto number = GetRangedInt(call.Parameter(0), 1, kLastSessionNumber, "Session number");
  if (!number) return ReportFailure(kNewSyntax);
  if (!IsStringArgument(call.Parameter(1)) || !IsStringArgument(call.Parameter(2))) return ReportFailure(kNewSyntax);
  if (call.modifiers >= 1 && !IsStringArgument(call.Modifier(0))) return ReportFailure(kNewSyntax);
  bool all_formats = false;
  if (call.modifiers == 2) {
    const auto style = GetShort(call.Modifier(1));
    // The style must be 0 or kAllFormatsStyle; 0 leaves all_formats false.
    if (!style || (*style != 0 && *style != kAllFormatsStyle)) return ReportFailure(kNewSyntax);
    all_formats = *style == kAllFormatsStyle;
  }
  const std::string application = ArgumentText(call.Parameter(1));
  const std::string topic = ArgumentText(call.Parameter(2));
  // A taken number is reusable only by a server session still in kServerAsked, which DDENew
  // accepts, typically from inside the initiate procedure. Any other session with that number
  // reports kNumberInUse.
  if (const HWND existing = FindTool(kKindDde, *number, ToolWorkspace())) {
    const DdeSession* session = SessionOf(existing);
    if (session == nullptr || session->state != SessionState::kServerAsked) return ReportFailure(kNumberInUse);
    AcceptServerSession(existing, application, topic);
    Finish(existing, call, all_formats);
    call.result->SetInteger(*number);
    return true;
  }
  const HWND session = CreateSession(*number, true, SessionState::kClientStarting, 0);
  if (session == 0) return ReportFailure(kCannotCreate);
  // If no server answered, ConnectClientSession has already destroyed the session, and DDENew
  // returns 0 as an ordinary result rather than as a failure.
  if (!ConnectClientSession(session, application, topic)) {
    call.result->SetInteger(0);
    return true;
  }
  Finish(session, call, all_formats);
  call.result->SetInteger(*number);
  return true;
}

// DDESelect(rsSessionNum): -1 selects none.
bool SelectSession(const BuiltinCall& call) {
  if (call.parameters != 1 || call.modifiers != 0) return ReportFailure(kSelectSyntax);
  const auto number = GetShort(call.Parameter(0));
  if (!number) return ReportFailure(kSelectSyntax);
  // -1 leaves no current DDE tool and switches DDESetProc over to the initiate procedure.
  if (*number == -1) {
    SetCurrentTool(kKindDde, 0);
    g_none_selected = true;
    return true;
  }
  const HWND session = FindTool(kKindDde, *number, ToolWorkspace());
  if (session == 0) return ReportFailure(kNotFound, Runtime().frame_title, *number);
  const DdeSession* record = SessionOf(session);
  // A session whose partner window is gone is destroyed before the failure is reported, so it
  // cannot be selected again.
  if (record == nullptr || !IsWindow(record->partner)) {
    DestroyWindow(session);
    return ReportFailure(kNoCounterpart, Runtime().frame_title, *number);
  }
  MakeCurrent(session);
  return true;
}

// DDESetProc(procedure): the current session's, or with -1 selected the
// initiate procedure.
bool SetSessionProc(const BuiltinCall& call) {
  if (g_none_selected) {
    return SetBindingCall(call, kDdeSetProcParameters, 0, &InitiateBinding());
  }
  const HWND session = CurrentTool(kKindDde);
  if (session == 0) return ReportFailure(kNoneSelected);
  // The last argument is 1 for sessions with the _AllFormats style and 0 otherwise.
  return SetProcCall(call, kKindDde, 0, HasAllFormats(session) ? 1 : 0);
}

// Describes DDE sessions to the shared DDEQ query code, including which syntax reports to raise.
const ToolCalls kDdeCalls{
    .kind = kKindDde,
    .select_syntax = kSelectSyntax,
    .query_syntax = kQuerySyntax,
};

bool DdeProcedure(const BuiltinCall& call) {
  switch (call.id) {
    case kControlId: return DdeControlCall(call);
    case kSelectId: return SelectSession(call);
    case kSetProcId: return SetSessionProc(call);
    // An id outside this dispatcher's range returns false without a report.
    default: return false;
  }
}

bool DdeFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kNewId: return NewSession(call);
    case kQueryId: return QueryToolCall(call, kDdeCalls);
    case kUniqueId:
      // DDEQUnique takes no modifiers.
      if (!NoModifiers(call)) return false;
      return UniqueToolNumberCall(call, kKindDde);
    default: return false;
  }
}

}  // namespace

// Builtins come first, then the session window class, then the listener window that receives
// INITIATE, and finally the transport.
void RegisterDdeCalls() {
  RegisterBuiltins(kControlId, kSetProcId, DdeProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kNewId, kUniqueId, DdeFunction, BuiltinKind::kFunction);
  RegisterDdeSessionClass();
  CreateInitiateListener();
  StartDdeTransport();
}

void QueueDdeMessageFromLoop(const MSG& msg) {
  // For DDE messages wParam carries the sender's window.
  QueueDDEMessage(msg.hwnd, msg.message, static_cast<HWND>(msg.wParam), msg.lParam);
}

bool DdeInitiateRegistered() { return InitiateBinding() != 0; }

// Each pass asks EndAllSessions how many sessions remain and continues while that count is above
// zero and the 10-second deadline has not passed. A pass first drains the thread's messages,
// queuing DDE ones so they are served in order, then serves the queue until it is empty, then
// sleeps 10 ms. The initiate binding is dropped once the loop ends, whether every session finished
// or the deadline passed.
void WaitForDdeEnd() {
  const auto deadline = std::chrono::steady_clock::now() + kShutdownWait;
  while (EndAllSessions() > 0 && std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message >= WM_DDE_FIRST && msg.message <= WM_DDE_LAST) {
        QueueDdeMessageFromLoop(msg);
      } else {
        DispatchMessage(&msg);
      }
    }
    while (ServeDDEQueue()) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  DropBinding(&InitiateBinding());
}

}  // namespace mvn

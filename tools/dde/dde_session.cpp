/*
 * Keeps the record of every DDE session in a map keyed by the session window, and provides the
 * window procedure that feeds those windows. INITIATE, and the ACK that answers a client's
 * INITIATE, are handled at once; every other DDE message is queued to be served later. Destroying
 * a session window removes its record and tells the partner unless the conversation is already
 * ending. It also gives up unacknowledged sends and deletes the record's application and topic
 * atoms.
 */
#include "tools/dde/dde_session.h"

#include <map>
#include <string>

#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_transport.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/window.h"
#include "tools/dde/dde_describe.h"
#include "tools/dde/dde_initiate.h"
#include "tools/dde/dde_queue.h"
#include "tools/framework/tool_kinds.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

// The map is a function-local static so it exists before any window procedure runs. A pointer from
// SessionOf stays valid until that window's record is erased.
std::map<HWND, DdeSession>& Sessions() {
  static std::map<HWND, DdeSession> sessions;
  return sessions;
}

// Destroying a session: it stops being current, the partner is told unless
// the conversation is already ending, and unacknowledged messages are given
// up.
void OnDestroy(HWND hwnd) {
  auto found = Sessions().find(hwnd);
  if (found != Sessions().end()) {
    // The record is moved out and erased first, so any calls made from here on see the window as
    // no longer a session.
    DdeSession session = std::move(found->second);
    Sessions().erase(found);
    if (session.state != SessionState::kTerminating && IsWindow(session.partner)) {
      PostDdeMessage(session.partner, WM_DDE_TERMINATE, hwnd, 0);
    }
    for (const PendingEntry& entry : session.pending) GiveUpPending(entry);
    GlobalDeleteAtom(session.application);
    GlobalDeleteAtom(session.topic);
  }
  // Runs for every destroyed window of the class, whether it had a record or not.
  ForgetTool(hwnd);
}

LRESULT SessionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // For DDE messages, wParam is the sending window.
  const HWND from = static_cast<HWND>(wParam);
  switch (msg) {
    case WM_DDE_INITIATE:
      ReceiveInitiate(from, lParam);
      return 0;
    case WM_DDE_ACK:
      // While a client is starting, an ACK answers its INITIATE and is handled here instead of
      // being queued.
      if (DdeSession* session = SessionOf(hwnd); session && session->state == SessionState::kClientStarting) {
        ReceiveInitiateAnswer(hwnd, *session, from, lParam);
        return 0;
      }
      QueueDDEMessage(hwnd, msg, from, lParam);
      return 0;
    case WM_DESTROY:
      OnDestroy(hwnd);
      break;
    default:
      // TERMINATE through EXECUTE are queued for ServeDDEQueue; INITIATE never is.
      if (msg > WM_DDE_INITIATE && msg <= WM_DDE_EXECUTE) {
        QueueDDEMessage(hwnd, msg, from, lParam);
        return 0;
      }
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterDdeSessionClass() { RegisterHiddenToolClass(0, KindInfo(kKindDde).window_class, &SessionProc); }

HWND CreateSession(int number, bool client, SessionState state, HWND partner) {
  const HWND workspace = ToolWorkspace();
  if (workspace == 0) return 0;
  // Number 3 gives the title "DDE#3".
  const std::string title = "DDE#" + std::to_string(number);
  const HWND tool = CreateWindow(KindInfo(kKindDde).window_class, title.c_str(), WS_CHILD, 0, 0, 0, 0,
                                 workspace, 0, 0, nullptr);
  if (tool == 0) return 0;
  SetWindowWord(tool, kToolKind, kKindDde);
  SetWindowWord(tool, kToolNumber, static_cast<WORD>(number));
  // Only the no-restyle flag is set, so HasAllFormats stays false until the flags word gets
  // kAllFormatsStyle.
  SetWindowWord(tool, kToolFlags, kToolNoRestyle);
  // operator[] makes a record with the defaults (no ACK owed, no atoms, nothing pending) before
  // the given fields are set.
  DdeSession& session = Sessions()[tool];
  session.client = client;
  session.state = state;
  session.partner = partner;
  return tool;
}

DdeSession* SessionOf(HWND window) {
  auto found = Sessions().find(window);
  return found == Sessions().end() ? nullptr : &found->second;
}

bool HasAllFormats(HWND session) { return (GetWindowWord(session, kToolFlags) & kAllFormatsStyle) != 0; }

std::vector<HWND> AllSessions() {
  std::vector<HWND> all;
  // The map orders its keys by handle value. The vector is a snapshot that callers may walk while
  // destroying windows.
  for (const auto& entry : Sessions()) all.push_back(entry.first);
  return all;
}

void GiveUpPending(const PendingEntry& entry) {
  // The warning comes first, while the reference can still be described.
  WarnMissingAck(entry);
  if (entry.kind == PendingReference::kCommands) {
    GlobalFree(entry.reference);
  } else {
    GlobalDeleteAtom(entry.reference);
  }
}

void DestroyQuietly(HWND session) {
  if (DdeSession* record = SessionOf(session)) {
    // With no partner and the state set to terminating, the destroy handler posts no TERMINATE.
    record->partner = 0;
    record->state = SessionState::kTerminating;
  }
  DestroyWindow(session);
}

}  // namespace mvn

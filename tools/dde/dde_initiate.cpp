#include "tools/dde/dde_initiate.h"

#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_transport.h"
#include "platform/dde/hidden_window.h"
#include "platform/kernel/atom.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/dde/dde_describe.h"
#include "tools/dde/dde_event.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

constexpr const char* kListenerClass = "MvDDEListen";
constexpr int kCannotRespond = 1199;

LRESULT ListenerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DDE_INITIATE) {
    ReceiveInitiate(static_cast<HWND>(wParam), lParam);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

DWORD& InitiateBinding() {
  static DWORD binding = 0;
  return binding;
}

void CreateInitiateListener() {
  static HWND listener = 0;
  if (IsWindow(listener)) return;
  listener = CreateHiddenWindow(kListenerClass, &ListenerProc, "DDE");
}

void ReceiveInitiate(HWND from, LPARAM lParam) {
  // The runtime's own windows never start a conversation with it; nor does
  // anyone while no initiate procedure is registered.
  if (!IsDdePeerWindow(from) || InitiateBinding() == 0) return;
  const std::optional<int> number = NextFreeToolNumber(kKindDde);
  const HWND session = number ? CreateSession(*number, false, SessionState::kServerAsked, from) : 0;
  if (session == 0) {
    ReportWarning(kCannotRespond);
    return;
  }
  DdeEvent event{*number, kDdeInitiate, DdeAtomText(LOWORD(static_cast<std::uintptr_t>(lParam))),
                 DdeAtomText(HIWORD(static_cast<std::uintptr_t>(lParam))), std::nullopt};
  if (const char* refusal = RefusalText(CallDdeEvent(InitiateBinding(), event))) {
    WarnRefusal(refusal, session, WM_DDE_INITIATE);
  }
  // Not accepted: the client sees no answer.
  const DdeSession* record = SessionOf(session);
  if (record != nullptr && record->state == SessionState::kServerAsked) DestroyQuietly(session);
}

void ReceiveInitiateAnswer(HWND session_window, DdeSession& session, HWND from, LPARAM lParam) {
  const ATOM application = LOWORD(static_cast<std::uintptr_t>(lParam));
  const ATOM topic = HIWORD(static_cast<std::uintptr_t>(lParam));
  // Only an answer that names exactly what was asked for is taken, and only
  // the first; every other server is told to end its conversation.
  if (session.partner == 0 && application == session.application && topic == session.topic) {
    session.partner = from;
  } else {
    PostDdeMessage(from, WM_DDE_TERMINATE, session_window, 0);
  }
  // The answer's atoms are the receiver's to delete.
  GlobalDeleteAtom(application);
  GlobalDeleteAtom(topic);
}

bool ConnectClientSession(HWND session, const std::string& application, const std::string& topic) {
  DdeSession* record = SessionOf(session);
  record->application = GlobalAddAtom(application.c_str());
  record->topic = GlobalAddAtom(topic.c_str());
  BroadcastDdeInitiate(session, record->application, record->topic);
  record = SessionOf(session);
  if (record == nullptr) return false;
  GlobalDeleteAtom(record->application);
  GlobalDeleteAtom(record->topic);
  record->application = record->topic = 0;
  if (record->partner == 0) {
    DestroyWindow(session);
    return false;
  }
  record->state = SessionState::kConnected;
  return true;
}

void AcceptServerSession(HWND session, const std::string& application, const std::string& topic) {
  DdeSession* record = SessionOf(session);
  // The client deletes the atoms of the answer.
  SendMessage(record->partner, WM_DDE_ACK, session, MAKELPARAM(GlobalAddAtom(application.c_str()), GlobalAddAtom(topic.c_str())));
  record = SessionOf(session);
  if (record != nullptr) record->state = SessionState::kConnected;
}

}  // namespace mvn

#include "tools/dde/dde_pending.h"

#include <algorithm>

#include "platform/dde/dde_messages.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "runtime/reporting.h"
#include "tools/dde/dde_describe.h"

namespace mvn {
namespace {

// Every entry older than the matched one is given up; the matched one is
// removed and returned.
PendingEntry TakeMatched(DdeSession& session, std::vector<PendingEntry>::iterator matched) {
  const PendingEntry entry = *matched;
  const std::vector<PendingEntry> older(session.pending.begin(), matched);
  session.pending.erase(session.pending.begin(), matched + 1);
  for (const PendingEntry& given_up : older) GiveUpPending(given_up);
  return entry;
}

}  // namespace

void MatchAck(HWND session_window, LPARAM lParam) {
  DdeSession* session = SessionOf(session_window);
  if (session == nullptr) return;
  const WORD status = LOWORD(static_cast<std::uintptr_t>(lParam));
  const WORD reference = HIWORD(static_cast<std::uintptr_t>(lParam));
  auto matched = std::find_if(session->pending.begin(), session->pending.end(),
                              [&](const PendingEntry& e) { return e.reference == reference; });
  if (matched == session->pending.end()) {
    ReportWarningText("Non-matching ACK received.");
    // The acknowledgement's own atom is the receiver's to delete.
    if (reference >= kFirstStringAtom) GlobalDeleteAtom(reference);
    return;
  }
  const PendingEntry entry = TakeMatched(*session, matched);
  const bool positive = (status & kDdeAckPositive) != 0;
  // Refused, the data block is still this side's; accepted, the partner's.
  if (!positive && entry.data != 0) GlobalFree(entry.data);
  if (entry.kind == PendingReference::kCommands) {
    GlobalFree(entry.reference);
  } else {
    // The entry's reference and the one the acknowledgement brought back.
    GlobalDeleteAtom(entry.reference);
    GlobalDeleteAtom(reference);
  }
}

void MatchRequestAnswer(HWND session_window, ATOM item) {
  DdeSession* session = SessionOf(session_window);
  if (session == nullptr) return;
  auto matched = std::find_if(session->pending.begin(), session->pending.end(), [&](const PendingEntry& e) {
    return e.message == WM_DDE_REQUEST && e.reference == item;
  });
  if (matched == session->pending.end()) {
    ReportWarningText("Non-matching DATA/ACK received.");
    return;
  }
  GlobalDeleteAtom(TakeMatched(*session, matched).reference);
}

}  // namespace mvn

/*
 * Drains the queue of DDE messages that session windows received, one message per call. Each
 * message becomes an event for the owning tool's procedure, and the partner gets its answer.
 * ServeDDEQueue routes by the session's state: a terminating session only finishes its handshake,
 * TERMINATE closes the conversation, and ACK is matched against pending sends. Every other message
 * goes through ServeRequest, which reads the block, calls the event, posts the acknowledgement
 * still owed and frees what the message carried. EndAllSessions posts TERMINATE to every partner
 * and destroys sessions whose partner window is gone.
 */
#include "tools/dde/dde_serve.h"

#include <cstring>

#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_transport.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/window.h"
#include "tools/dde/dde_describe.h"
#include "tools/dde/dde_event.h"
#include "tools/dde/dde_pending.h"
#include "tools/dde/dde_queue.h"
#include "tools/dde/dde_session.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

// DDE messages pack two words into lParam as MAKELPARAM(low, high). The low word is a block handle
// or a format; the high word is the item atom or, for EXECUTE, the command block.
WORD Low(LPARAM lParam) { return LOWORD(static_cast<std::uintptr_t>(lParam)); }
WORD High(LPARAM lParam) { return HIWORD(static_cast<std::uintptr_t>(lParam)); }

// The contents of a data, poke or options block.
struct BlockContents {
  WORD flags = 0;
  WORD format = 0;
  std::string text;  // after the header, up to the first NUL
};

// The block's words and text; nothing with the refusal's text.
const char* ReadBlock(HGLOBAL block, BlockContents* contents) {
  // A block shorter than its 4-byte header (flags word, then format word) is refused before it is
  // locked. The size comes from the handle, not from the message.
  if (block == 0 || GlobalSize(block) < 4) return "Cannot get data";
  const DWORD size = GlobalSize(block);
  const auto* data = static_cast<const unsigned char*>(GlobalLock(block));
  if (data == nullptr) return "Cannot lock data";
  // Both words are little-endian: the bytes 00 A0 01 00 give flags 0xA000 and format 1.
  contents->flags = static_cast<WORD>(data[0] | (data[1] << 8));
  contents->format = static_cast<WORD>(data[2] | (data[3] << 8));
  const char* text = reinterpret_cast<const char*>(data + 4);
  // The text may fill the block without a NUL. strnlen stops at size - 4, the bytes after the
  // header, so the copy never reads past the block.
  contents->text.assign(text, strnlen(text, size - 4));
  GlobalUnlock(block);
  return nullptr;
}

// An EXECUTE command block is text only, with no header. A block that cannot be locked yields an
// empty command.
std::string CommandText(HGLOBAL block) {
  const DWORD size = GlobalSize(block);
  const char* data = static_cast<const char*>(GlobalLock(block));
  if (data == nullptr) return {};
  std::string text(data, strnlen(data, size));
  GlobalUnlock(block);
  return text;
}

// A client session may only receive DATA; a server session receives every other request but not
// DATA.
bool ValidInSession(UINT message, bool client) {
  return message == WM_DDE_DATA ? client : !client;
}

// A TERMINATE, ADVISE, DATA ... in a session that is ending: no event.
void ServeWhileTerminating(HWND session, const QueuedMessage& entry) {
  // The partner's TERMINATE answers the one this side posted, so the window can go. ACKs are still
  // matched so that pending entries are cleared.
  if (entry.message == WM_DDE_TERMINATE) {
    DestroyWindow(session);
  } else if (entry.message == WM_DDE_ACK) {
    MatchAck(session, entry.lParam);
  } else {
    ReleaseMessage(entry);
  }
}

void ServeTerminate(HWND session_window, DdeSession& session) {
  // The session is marked terminating first. The destroy handler then posts no second TERMINATE,
  // and messages that arrive meanwhile go to ServeWhileTerminating.
  session.state = SessionState::kTerminating;
  PostDdeMessage(session.partner, WM_DDE_TERMINATE, session_window, 0);
  CallDdeEvent(static_cast<DWORD>(GetWindowLong(session_window, kToolSetProc)),
               {ToolNumber(session_window), kDdeClose, {}, {}, std::nullopt});
  // The close event may already have destroyed the window, so the window is checked before it is
  // destroyed.
  if (IsWindow(session_window)) DestroyWindow(session_window);
}

// ADVISE, DATA, REQUEST, POKE, EXECUTE, UNADVISE: the event call and the
// acknowledgement.
void ServeRequest(HWND session_window, DdeSession& session, const QueuedMessage& entry) {
  const UINT message = entry.message;
  const WORD low = Low(entry.lParam);
  const ATOM item = High(entry.lParam);
  // The acknowledgement is owed, with the item it must carry, before the event runs. The procedure
  // may answer on its own and clear it.
  session.ack_owed = true;
  session.ack_item = item;
  const char* refusal = nullptr;
  bool refused = false;
  HGLOBAL free_after = 0;
  bool delete_item_after = false;
  DdeEvent event{ToolNumber(session_window), 0, {}, {}, std::nullopt};
  WORD format = kDdeFormatText;
  BlockContents block;

  // Messages outside ADVISE..EXECUTE get no event; they are refused and answered negatively.
  if (message < WM_DDE_ADVISE || message > WM_DDE_EXECUTE) {
    refusal = "Unrecognized msg";
  } else if (!ValidInSession(message, session.client)) {
    refusal = session.client ? "Invalid for a DDE Client" : "Invalid for a DDE Server";
  } else {
    switch (message) {
      case WM_DDE_ADVISE:
        // ADVISE carries an options block. An advise that asks for deferred updates is refused.
        refusal = ReadBlock(low, &block);
        if (refusal == nullptr && (block.flags & kDdeDeferUpdate)) refusal = "Non-DATA ADVISE";
        // The options block is freed at the end whether or not the advise was accepted.
        free_after = low;
        event.code = kDdeAdvise;
        format = block.format;
        break;
      case WM_DDE_DATA:
        refusal = ReadBlock(low, &block);
        if (refusal != nullptr) break;
        // Without ACK-requested the partner expects no answer. No ACK is posted, and the item atom
        // is deleted here instead.
        if (!(block.flags & kDdeAckRequested)) {
          session.ack_owed = false;
          delete_item_after = true;
        }
        // With the release bit set, this side frees the block after the event; without it, the
        // block is left alone.
        if (block.flags & kDdeRelease) free_after = low;
        // A DATA with the response bit answers an earlier REQUEST from this side.
        if (block.flags & kDdeResponse) MatchRequestAnswer(session_window, item);
        event.code = kDdeData;
        event.data = block.text;
        format = block.format;
        break;
      case WM_DDE_REQUEST:
        session.requested_item = item;
        event.code = kDdeRequest;
        // For REQUEST and UNADVISE the low word is the format itself, not a block.
        format = low;
        break;
      case WM_DDE_POKE:
        refusal = ReadBlock(low, &block);
        if (refusal == nullptr && (block.flags & kDdeRelease)) free_after = low;
        event.code = kDdePoke;
        event.data = block.text;
        format = block.format;
        break;
      case WM_DDE_EXECUTE:
        event.code = kDdeExecute;
        // Here the high word is the command block, so item carries the command text rather than an
        // atom's name.
        event.item = CommandText(item);
        break;
      case WM_DDE_UNADVISE:
        event.code = kDdeUnadvise;
        format = low;
        break;
    }
    if (message != WM_DDE_EXECUTE) event.item = DdeAtomText(item);
  }
  const bool has_block = message == WM_DDE_ADVISE || message == WM_DDE_DATA || message == WM_DDE_POKE;
  // Blocks in another format than text need _AllFormats; refused silently.
  if (refusal == nullptr && has_block && format != kDdeFormatText && !HasAllFormats(session_window)) refused = true;
  bool succeeded = false;
  if (refusal == nullptr && !refused) {
    // The format reaches the procedure only in _AllFormats sessions; otherwise it is text and left
    // unset.
    if (HasAllFormats(session_window)) event.format = format;
    const DdeEventResult result =
        CallDdeEvent(static_cast<DWORD>(GetWindowLong(session_window, kToolSetProc)), event);
    succeeded = result == DdeEventResult::kSucceeded;
    // A result other than success may map to a refusal text that is warned about, and the ACK is
    // negative for any result but success.
    refusal = RefusalText(result);
  }
  if (refusal != nullptr) WarnRefusal(refusal, session_window, message);
  // The procedure may have closed the session, or answered already.
  DdeSession* after = SessionOf(session_window);
  // If the session still exists and the ACK is still owed, it is posted now and carries the item
  // atom back to the partner.
  if (after != nullptr && after->ack_owed) {
    after->ack_owed = false;
    PostDdeMessage(after->partner, WM_DDE_ACK, session_window,
                   MAKELPARAM(succeeded ? kDdeAckPositive : kDdeAckNegative, after->ack_item));
  } else if (after == nullptr && message != WM_DDE_EXECUTE && !delete_item_after) {
    // The session was destroyed during the event and no ACK went out, so the atom is deleted here.
    // EXECUTE's high word is a memory block, and a DATA without ACK is handled on the next line.
    GlobalDeleteAtom(item);
  }
  if (delete_item_after) GlobalDeleteAtom(item);
  if (free_after != 0) GlobalFree(free_after);
}

}  // namespace

bool ServeDDEQueue() {
  const std::optional<QueuedMessage> entry = TakeQueuedMessage();
  if (!entry) return false;
  const HWND session_window = entry->window;
  DdeSession* session = SessionOf(session_window);
  if (session == nullptr) {
    // A message for a window that is no longer a session is warned about and handed to
    // ReleaseMessage, so the queue keeps nothing it carried.
    WarnMessage("Dropping", session_window, entry->message, entry->sender, entry->lParam);
    ReleaseMessage(*entry);
    return true;
  }
  if (session->state == SessionState::kTerminating) {
    ServeWhileTerminating(session_window, *entry);
  } else if (entry->message == WM_DDE_TERMINATE) {
    ServeTerminate(session_window, *session);
  } else if (entry->message == WM_DDE_ACK) {
    MatchAck(session_window, entry->lParam);
  } else {
    ServeRequest(session_window, *session, *entry);
  }
  return true;
}

// Counts the sessions still waiting for their partner's TERMINATE.
int EndAllSessions() {
  int living = 0;
  // AllSessions returns a copy, so destroying windows (which erases their records) does not
  // disturb the loop.
  for (HWND session_window : AllSessions()) {
    DdeSession* session = SessionOf(session_window);
    if (session == nullptr) continue;
    // A session that is already terminating has posted its TERMINATE, so it is not posted again.
    if (session->state != SessionState::kTerminating) {
      session->state = SessionState::kTerminating;
      PostDdeMessage(session->partner, WM_DDE_TERMINATE, session_window, 0);
    }
    // A partner window that is gone cannot answer, so the session is destroyed now. For example,
    // three sessions with one dead partner return 2.
    if (!IsWindow(session->partner)) {
      DestroyWindow(session_window);
    } else {
      ++living;
    }
  }
  return living;
}

}  // namespace mvn

/*
 * Implements DDEControl for the current session. It checks the call, handles close directly, and
 * otherwise finds the action in kActions. It then builds the message's global block, posts the
 * message to the partner and records a pending entry that MatchAck later settles. Send also
 * settles an acknowledgement the session owes for a message being served: a DATA answering the
 * requested item carries the response bit in place of that acknowledgement, and any other message
 * is preceded by a positive WM_DDE_ACK. The pending list is capped at kMaxPending, and
 * acknowledgements already waiting in the queue are matched first to make room.
 */
#include "tools/dde/dde_arguments.h"
#include "tools/dde/dde_send.h"

#include <cstring>
#include <optional>
#include <string>

#include "core/arguments.h"
#include "core/strings.h"
#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_transport.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "runtime/runtime_state.h"
#include "tools/dde/dde_event.h"
#include "tools/dde/dde_pending.h"
#include "tools/dde/dde_queue.h"
#include "tools/dde/dde_session.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

enum Message : int {
  kUnknownModifier = 1025,
  kNoneSelected = 1184,
  kNoCounterpart = 1185,
  kNotConnected = 1186,
  kTooManyPending = 1188,
  kCannotPost = 1189,
  kSyntax = 1190,
  kWrongParameters = 1191,
  kNoMemory = 1192,
  kCannotLock = 1193,
  kNotForClient = 1194,
  kNotForServer = 1195,
  kUnknownControl = 1395,
};

// Action code 1 closes the session and is handled apart from the table.
constexpr int kCloseAction = 1;

// One row per DDEControl action code other than close.
struct Action {
  int code;
  UINT message;
  int parameters;      // asItem and asData count here; rsAction does not
  bool format;         // takes the rsFormat modifier
  bool client;         // valid in client sessions (else in server sessions)
};

// Only DATA belongs to server sessions; every other action is for clients.
constexpr Action kActions[] = {
    {kDdeData, WM_DDE_DATA, 2, true, false},
    {kDdePoke, WM_DDE_POKE, 2, true, true},
    {kDdeAdvise, WM_DDE_ADVISE, 1, true, true},
    {kDdeUnadvise, WM_DDE_UNADVISE, 1, false, true},
    {kDdeRequest, WM_DDE_REQUEST, 1, true, true},
    {kDdeExecute, WM_DDE_EXECUTE, 1, false, true},
};

const Action* FindAction(int code) {
  for (const Action& action : kActions) {
    if (action.code == code) return &action;
  }
  return nullptr;
}

// A block of `header` words (none for commands) followed by the text and its NUL.
std::optional<HGLOBAL> MakeBlock(std::optional<std::pair<WORD, WORD>> header, const std::string& text) {
  // The header is two 16-bit words: the flags word and the format.
  const DWORD header_bytes = header ? 4 : 0;
  // GMEM_ZEROINIT supplies the trailing NUL: "abc" with a header makes a block of 4 + 3 + 1 = 8
  // bytes.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT,
                                    static_cast<DWORD>(header_bytes + text.size() + 1));
  if (block == 0) {
    ReportError(kNoMemory);
    return std::nullopt;
  }
  auto* data = static_cast<unsigned char*>(GlobalLock(block));
  // The block is freed when it cannot be locked, so only a usable block is ever returned.
  if (data == nullptr) {
    GlobalFree(block);
    ReportError(kCannotLock);
    return std::nullopt;
  }
  if (header) {
    // Words are written low byte first, matching how DescribeBlock reads them.
    data[0] = static_cast<unsigned char>(header->first);
    data[1] = static_cast<unsigned char>(header->first >> 8);
    data[2] = static_cast<unsigned char>(header->second);
    data[3] = static_cast<unsigned char>(header->second >> 8);
  }
  std::memcpy(data + header_bytes, text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

bool CloseSession(HWND session_window, DdeSession& session) {
  // Only the first close posts TERMINATE; a repeated close does not post it again.
  if (session.state != SessionState::kTerminating) {
    session.state = SessionState::kTerminating;
    PostDdeMessage(session.partner, WM_DDE_TERMINATE, session_window, 0);
  }
  // With no partner window left, the session is destroyed at once rather than kept waiting.
  if (!IsWindow(session.partner)) DestroyWindow(session_window);
  return true;
}

// Room in the pending list, taking acknowledgements already queued first.
bool MakeRoom(HWND session_window) {
  if (SessionOf(session_window)->pending.size() < kMaxPending) return true;
  // Matching queued acknowledgements can remove pending entries, including older ones that
  // TakeMatched gives up.
  TakeQueuedAcks(session_window, [&](const QueuedMessage& ack) { MatchAck(session_window, ack.lParam); });
  DdeSession* session = SessionOf(session_window);
  // The session is looked up again after the matching and may be gone.
  return session != nullptr && session->pending.size() < kMaxPending;
}

bool Send(HWND session_window, const Action& action, const std::string& item, const std::string& data,
          WORD format) {
  if (!MakeRoom(session_window)) return ReportFailure(kTooManyPending);
  DdeSession& session = *SessionOf(session_window);
  // Answering the REQUEST being served: the DATA carries the response bit
  // and stands for the acknowledgement.
  const ATOM item_atom = action.message == WM_DDE_EXECUTE ? 0 : GlobalAddAtom(item.c_str());
  // Example: the partner asked for item "X" and is owed an acknowledgement, so a DATA for "X" is
  // marked as the response. A DATA for "Y" is not, and the owed acknowledgement is posted first.
  const bool response = action.message == WM_DDE_DATA && session.ack_owed && session.requested_item != 0 &&
                        session.requested_item == item_atom;
  std::optional<HGLOBAL> block;
  WORD low = 0;
  switch (action.message) {
    case WM_DDE_DATA:
      block = MakeBlock(std::pair<WORD, WORD>(kDdeAckRequested | kDdeRelease | (response ? kDdeResponse : 0), format),
                        data);
      break;
    case WM_DDE_POKE:
      block = MakeBlock(std::pair<WORD, WORD>(kDdeRelease, format), data);
      break;
    case WM_DDE_ADVISE:
      block = MakeBlock(std::pair<WORD, WORD>(kDdeAckRequested, format), {});
      break;
    case WM_DDE_EXECUTE:
      block = MakeBlock(std::nullopt, item);
      break;
    case WM_DDE_REQUEST:
      // REQUEST sends the format in the low word and no block.
      low = format;
      block = HGLOBAL{0};
      break;
    default:
      block = HGLOBAL{0};
      break;
  }
  // MakeBlock has already reported the error; the atom added above is released.
  if (!block) {
    GlobalDeleteAtom(item_atom);
    return false;
  }
  // The owed acknowledgement is settled before the new message goes out, either by the response
  // DATA taking its place or by a positive ACK posted ahead of it.
  if (session.ack_owed) {
    session.ack_owed = false;
    if (response) {
      // The DATA brings its own atom; the REQUEST's goes with the answer.
      GlobalDeleteAtom(session.ack_item);
      session.requested_item = 0;
    } else {
      PostDdeMessage(session.partner, WM_DDE_ACK, session_window, MAKELPARAM(kDdeAckPositive, session.ack_item));
    }
  }
  const bool is_commands = action.message == WM_DDE_EXECUTE;
  // EXECUTE sends the block in the high word; UNADVISE and REQUEST send format or 0 plus the atom;
  // the rest send block plus atom.
  const LPARAM lParam = is_commands ? MAKELPARAM(0, *block)
                        : action.message == WM_DDE_UNADVISE || action.message == WM_DDE_REQUEST
                            ? MAKELPARAM(low, item_atom)
                            : MAKELPARAM(*block, item_atom);
  // One atom reference travels with the message, the other stays with the
  // pending entry.
  const ATOM kept = is_commands ? 0 : GlobalAddAtom(item.c_str());
  // When posting fails, this side still owns the block and both atom references. A response DATA
  // that was meant to replace the owed acknowledgement is followed by a negative ACK instead.
  if (!PostDdeMessage(session.partner, action.message, session_window, lParam)) {
    if (*block != 0) GlobalFree(*block);
    GlobalDeleteAtom(item_atom);
    GlobalDeleteAtom(kept);
    if (response) {
      PostDdeMessage(session.partner, WM_DDE_ACK, session_window, MAKELPARAM(kDdeAckNegative, session.ack_item));
    }
    return ReportFailure(kCannotPost);
  }
  // A commands entry is matched by its block and has no separate data. Every other entry is
  // matched by the kept atom, with the data block (0 for UNADVISE and REQUEST) freed only if the
  // partner refuses.
  PendingEntry entry;
  entry.kind = is_commands ? PendingReference::kCommands : PendingReference::kAtom;
  entry.reference = is_commands ? *block : kept;
  entry.data = is_commands ? 0 : *block;
  entry.message = action.message;
  session.pending.push_back(entry);
  return true;
}

}  // namespace

bool DdeControlCall(const BuiltinCall& call) {
  const HWND session_window = CurrentTool(kKindDde);
  DdeSession* session = SessionOf(session_window);
  if (session == nullptr) return ReportFailure(kNoneSelected);
  // The action code comes first, followed by up to two string parameters.
  if (call.parameters < 1 || call.parameters > 3) return ReportFailure(kSyntax);
  const auto code = GetShort(call.Parameter(0));
  if (!code) return ReportFailure(kSyntax);
  for (int i = 1; i < call.parameters; ++i) {
    if (!IsStringArgument(call.Parameter(i))) return ReportFailure(kSyntax);
  }
  const int given = call.parameters - 1;
  // Close takes no strings and no modifier.
  if (*code == kCloseAction) {
    if (given != 0) return ReportFailure(kWrongParameters);
    if (call.modifiers != 0) return ReportFailure(kUnknownModifier);
    return CloseSession(session_window, *session);
  }
  const Action* action = FindAction(*code);
  if (action == nullptr) {
    // An unknown action code gives two reports: kUnknownControl, then the syntax failure.
    ReportError(kUnknownControl);
    return ReportFailure(kSyntax);
  }
  if (given != action->parameters) return ReportFailure(kWrongParameters);
  // Only actions that take a format accept the single rsFormat modifier.
  if (call.modifiers > (action->format ? 1 : 0)) return ReportFailure(kUnknownModifier);
  // Without a modifier the format is kDdeFormatText.
  WORD format = kDdeFormatText;
  if (call.modifiers == 1) {
    const auto value = GetWord(call.Modifier(0));
    if (!value) return ReportFailure(kSyntax);
    format = *value;
  }
  const int number = ToolNumber(session_window);
  // A session whose partner window is gone is destroyed before the failure is reported.
  if (!IsWindow(session->partner)) {
    DestroyWindow(session_window);
    return ReportFailure(kNoCounterpart, Runtime().frame_title, number);
  }
  if (session->state != SessionState::kConnected) return ReportFailure(kNotConnected, number);
  // Client-only actions fail in server sessions and the reverse, each with its own report.
  if (action->client != session->client) return ReportFailure(session->client ? kNotForClient : kNotForServer);
  const std::string first = ArgumentText(call.Parameter(1));
  // Actions with one string parameter send an empty data text.
  const std::string second = given == 2 ? ArgumentText(call.Parameter(2)) : std::string();
  return Send(session_window, *action, first, second, format);
}

}  // namespace mvn

// The DDE session: a hidden tool window of class "MvDDE" that is the
// runtime's end of one conversation, and the record of the conversation's
// state that the window owns.
#pragma once

#include <vector>

#include "platform/win_types.h"

namespace mvn {

enum class SessionState : WORD {
  kServerAsked = 1,     // another application asked; the program has not accepted yet
  kClientStarting = 2,  // DDENew's INITIATE is being answered
  kTerminating = 3,
  kConnected = 4,
};

// What a pending entry refers to: the item atom, or the command block of an
// EXECUTE.
enum class PendingReference : WORD { kAtom = 1, kCommands = 3 };

// A message sent and not yet acknowledged.
struct PendingEntry {
  PendingReference kind = PendingReference::kAtom;
  WORD reference = 0;  // the atom or the command block
  HGLOBAL data = 0;    // freed on a negative acknowledgement; 0 if none
  UINT message = 0;
};

inline constexpr std::size_t kMaxPending = 10;
inline constexpr WORD kAllFormatsStyle = 4;

struct DdeSession {
  HWND partner = 0;
  bool client = false;
  SessionState state = SessionState::kClientStarting;
  bool ack_owed = false;
  WORD ack_item = 0;        // the atom or command block the owed acknowledgement carries
  ATOM requested_item = 0;  // the item of the last REQUEST received
  ATOM application = 0;     // what a client session asked for in its INITIATE
  ATOM topic = 0;
  std::vector<PendingEntry> pending;  // oldest first, at most kMaxPending
};

// Registers the class "MvDDE" (once).
void RegisterDdeSessionClass();
// A new session window in the workspace, or 0.
HWND CreateSession(int number, bool client, SessionState state, HWND partner);
// The record of a session window; nullptr for any other window.
DdeSession* SessionOf(HWND window);
bool HasAllFormats(HWND session);
// Every session window, oldest first.
std::vector<HWND> AllSessions();
// Gives up a pending entry: "Missing ACK for" and its reference released.
void GiveUpPending(const PendingEntry& entry);
// A session is destroyed without telling its partner (an INITIATE that
// the program did not accept).
void DestroyQuietly(HWND session);

}  // namespace mvn

// Matching acknowledgements (and DATA that answers a REQUEST) against a
// session's list of messages sent and not yet acknowledged.
#pragma once

#include "platform/win_types.h"
#include "tools/dde/dde_session.h"

namespace mvn {

// A WM_DDE_ACK received in the session (the long parameter's high word
// names the atom or command block).
void MatchAck(HWND session, LPARAM lParam);
// A DATA with the response bit: settles the oldest REQUEST for the item.
void MatchRequestAnswer(HWND session, ATOM item);

}  // namespace mvn

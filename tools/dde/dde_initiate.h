// Starting conversations: DDENew's INITIATE as a client, and other
// applications' INITIATE answered by the initiate procedure, which accepts
// with DDENew.
#pragma once

#include <string>

#include "platform/win_types.h"
#include "tools/dde/dde_session.h"

namespace mvn {

// The binding of the initiate procedure (0: none registered).
DWORD& InitiateBinding();

// The hidden top-level window that hears other applications' INITIATE.
void CreateInitiateListener();

// An INITIATE that reached one of the runtime's windows.
void ReceiveInitiate(HWND from, LPARAM lParam);
// A server's WM_DDE_ACK to the INITIATE of a starting client session.
void ReceiveInitiateAnswer(HWND session_window, DdeSession& session, HWND from, LPARAM lParam);

// DDENew as a client, for a session just made in state 2: true when a
// server answered; otherwise the session is destroyed.
bool ConnectClientSession(HWND session, const std::string& application, const std::string& topic);
// DDENew accepting a server session in state 1: the partner is answered.
void AcceptServerSession(HWND session, const std::string& application, const std::string& topic);

}  // namespace mvn

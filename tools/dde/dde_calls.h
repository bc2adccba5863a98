// DDENew, DDEControl, DDESelect, DDESetProc, DDEQ and DDEQUnique, and what
// the shell needs of DDE: the queue, idle serving, keep-alive and shutdown.
#pragma once

#include "platform/win_types.h"

namespace mvn {

// Registers the procedures and joins the session bus when there is one.
void RegisterDdeCalls();
// The event loop's DDE message for the queue.
void QueueDdeMessageFromLoop(const MSG& msg);
// An initiate procedure is registered (a headless runtime stays for it).
bool DdeInitiateRegistered();
// Shutdown: ends every conversation, serving the queue so that partners
// can answer, for at most 10 seconds.
void WaitForDdeEnd();

}  // namespace mvn

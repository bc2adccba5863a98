// The queue's internal entry points, for the platform's own .cpp files.
#pragma once

#include "platform/win_types.h"

// Queues a message made from native input; msg.native names its stored event.
void PostInputMessage(const MSG& msg);
// The native event number of the message DispatchMessage is handing over
// (0 for none), so that a native control can replay the event.
DWORD DispatchingNativeEvent();
// Lets Qt deliver what is pending, without waiting.
void ProcessNativeEvents();
// Queues a message ahead of everything else (the character of a key that
// TranslateMessage has just seen comes before the key's release).
void PostMessageFirst(const MSG& msg);

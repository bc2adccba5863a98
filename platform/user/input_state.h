// The input state's internal entry points, for the queue and the event filter.
#pragma once

#include "platform/win_types.h"

// Updates the state GetKeyState reports from a message leaving the queue.
void NoteRetrievedInput(const MSG& msg);
// Records a key or button change as it happens (GetAsyncKeyState).
void NoteAsyncKey(int virtualKey, bool down);
void NoteCursorPos(POINT screen);

// What a stored native input event carried (see input_native_qt.h): the
// modifier keys held (MK_SHIFT, MK_CONTROL and kAltHeld), and for a key the
// Windows-1252 character it typed (kTypedNothing when none). -1 when the
// event is unknown.
constexpr int kAltHeld = 0x20;
constexpr int kTypedNothing = -2;
int NativeInputModifiers(DWORD native);
int NativeInputChar(DWORD native);

// Hands a stored native input event back to the widget it was meant for
// (a native control), bypassing the conversion into messages; false when the
// event is gone or belongs to another window.
bool ReplayNativeInput(DWORD native, HWND hwnd);

// Installs the event filter that turns native input into messages (once the
// application object exists).
void InstallInputFilter();

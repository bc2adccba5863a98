// Stored native input events (Qt side; platform .cpp files only).
//
// An input event that became a message is kept, by number, for a while, so
// that the message can hand it back to a native control when it is
// dispatched there, and so that TranslateMessage knows what the key typed.
#pragma once

#include <QEvent>
#include <QObject>

#include "platform/win_types.h"

// Keeps a copy of the event meant for `target` (which belongs to window
// hwnd) and returns its number.
DWORD StoreNativeInput(QObject* target, const QEvent& event, HWND hwnd, int modifiers, int ch);
// True while an event is being handed back, so the event filter lets it pass.
bool IsReplayingNativeInput(const QEvent* event);

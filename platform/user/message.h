// Sending, posting and retrieving messages.
//
// SendMessage calls the window procedure at once (re-entrant). PostMessage and
// PostQuitMessage put messages into the application's FIFO queue. GetMessage
// and PeekMessage take them out, filtered by window and message range; while
// looking at the queue they let Qt deliver native events (which become queued
// messages), and when nothing else is pending they produce due WM_TIMER
// messages. GetMessage returns 0 for WM_QUIT.
#pragma once

#include <functional>

#include "platform/win_types.h"

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// hwnd 0 takes messages of every window (and those posted to no window);
// a range of 0, 0 takes every message.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT options);
// Waits until a message is pending.
void WaitMessage();

// Posts WM_CHAR (or WM_SYSCHAR) for a WM_KEYDOWN (WM_SYSKEYDOWN) of a key that
// produces a character; true when it posted one.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

// Time and cursor position of the last message retrieved.
DWORD GetMessageTime();
DWORD GetMessagePos();

// The message filter: modal loops (dialog boxes, message boxes) offer each
// message to it first; a filter that returns true has consumed the message.
using MessageFilter = std::function<bool(int code, MSG& msg)>;
// Installs the filter (an empty function removes it) and returns the old one.
MessageFilter SetMessageFilter(MessageFilter filter);
BOOL CallMsgFilter(MSG* msg, int code);

// Input given by a script as a user would give it: each call makes the
// window system's own input events at a window, which the layer turns into
// queued messages exactly as it does real input (so the runtime's loop
// routes them, and native controls react when the messages reach them).
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

// Presses and releases the left button at a point of the window's client
// area (twice, as a double click, with `double_click`). False when the
// window is not visible.
bool ScriptClick(HWND hwnd, POINT client, bool double_click);

// A drag in two steps, as the hand makes it: the press at a point of the
// window's client area, and later (once the press has been handled) the
// move to another point of that client area (it may lie outside the
// window) and the release there; both go to the widget that was pressed.
bool ScriptPress(HWND hwnd, POINT client);
bool ScriptMoveAndRelease(HWND hwnd, POINT client);

// A key as a script names it: Enter, Esc, Tab, Space, Backspace, Delete,
// Home, End, PageUp, PageDown, Up, Down, Left, Right, F1 to F12, a letter or
// a digit; with any of the prefixes "Shift+" and "Ctrl+" (names compare
// without regard to case).
bool KnownKeyName(std::string_view name);
// Presses and releases the key at the window with the focus (or the active
// window). False for an unknown name or when no window takes keys.
bool ScriptKey(std::string_view name);
// Types the text (UTF-8) key by key at the window with the focus. False
// when no window takes keys.
bool ScriptType(std::string_view text);

// From now on windows keep their pictures in a headless run too (where
// nothing is shown and nothing is drawn otherwise), so that they can be
// saved.
void KeepPicturesHeadless();
// Saves the window as it is drawn, with its children, as a PNG file. False
// when the window has no picture or the file cannot be written.
bool SaveWindowPicture(HWND hwnd, const std::string& path);

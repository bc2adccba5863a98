// The request to quit the installer (the main window's command 7), which
// the progress dialog's Cancel button, the F3 key and the copy error
// dialog's Exit make.
#pragma once

#include "platform/win_types.h"

inline constexpr int kQuitCommand = 7;

// Asks "Application installation is not yet complete. ..." (No is the
// default); true when the user answered Yes.
bool ConfirmQuit(HWND owner);
// Sends the quit command to the main window.
void RequestQuit(HWND main_window);
// The main window's procedure: after a confirmed quit request it closes the
// progress dialog and destroys itself, and its destruction posts the quit
// message that ends the copying.
LRESULT APPWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

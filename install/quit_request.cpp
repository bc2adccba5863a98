/*
 * Routes quit requests to the main window, which asks for confirmation and, on Yes, closes the
 * progress dialog and destroys itself.
 */
#include "install/quit_request.h"

#include "install/install_texts.h"
#include "install/progress_dialog.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"

bool ConfirmQuit(HWND owner) {
  return MessageBox(owner, kTextConfirmQuit, kCaptionInstallError,
                    MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION | MB_TASKMODAL) == IDYES;
}

// SendMessage returns only after the main window has handled the request, the confirmation
// included.
void RequestQuit(HWND main_window) { SendMessage(main_window, WM_COMMAND, kQuitCommand, 0); }

LRESULT APPWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kQuitCommand && ConfirmQuit(hwnd)) {
        // The progress dialog may be opened more than once; all of it goes.
        while (ProgressWindow()) CloseProgress();
        DestroyWindow(hwnd);
      }
      // Other commands, and a quit answered No, are swallowed.
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

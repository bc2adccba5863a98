// Default procedures of the MDI frame and of MDI children.
#include <algorithm>

#include "platform/user/mdi.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_record.h"

void MdiChildHiding(HWND client, HWND child);
void MdiChildSized(HWND client);

namespace {

// Makes the child the client's active MDI child. The client is asked first, so a call for the
// child that is already active sends nothing more than that query.
void ActivateInClient(HWND child) {
  const HWND client = GetParent(child);
  // A child without a parent has no client to ask, and nothing happens.
  if (!client) return;
  // Only the low word of the reply is compared. A child whose handle does not fit in 16 bits is
  // never seen as active and is activated again on every call.
  const HWND active = LOWORD(static_cast<std::uintptr_t>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)));
  if (active != child) SendMessage(client, WM_MDIACTIVATE, child, 0);
}

// Maps the child's system commands onto requests to its MDI client, except minimizing and closing,
// which act on the child itself. The result is 0 whether or not the command was handled.
LRESULT ChildSysCommand(HWND child, WPARAM command) {
  const HWND client = GetParent(child);
  // The mask drops the low four bits of the command, so for example SC_CLOSE with extra low bits
  // set still reaches the SC_CLOSE case.
  switch (command & 0xFFF0) {
    case SC_RESTORE: SendMessage(client, WM_MDIRESTORE, child, 0); break;
    case SC_MAXIMIZE: SendMessage(client, WM_MDIMAXIMIZE, child, 0); break;
    case SC_MINIMIZE: ShowWindow(child, SW_MINIMIZE); break;
    // Closing goes through the child's own WM_CLOSE handling, so its procedure can refuse. The
    // default handling below then asks the client to destroy it.
    case SC_CLOSE: SendMessage(child, WM_CLOSE, 0, 0); break;
    case SC_NEXTWINDOW: SendMessage(client, WM_MDINEXT, child, 0); break;
    // lParam 1 asks WM_MDINEXT for the previous child, 0 for the next.
    case SC_PREVWINDOW: SendMessage(client, WM_MDINEXT, child, 1); break;
    default: break;  // moving and sizing by keyboard are not offered
  }
  return 0;
}

// Sets the defaults before a window is asked. The maximized size is the host work area: a work
// area from (0,24) to (1920,1080) gives 1920 by 1056, placed at 0,0, with no minimum tracking
// size.
void FillMinMaxDefaults(MINMAXINFO* info) {
  if (!info) return;
  const RECT screen = HostScreenWorkArea();
  info->ptMaxSize = POINT{screen.right - screen.left, screen.bottom - screen.top};
  info->ptMaxPosition = POINT{0, 0};
  info->ptMinTrackSize = POINT{0, 0};
  info->ptMaxTrackSize = DefaultMaxTrackSize();
}

}  // namespace

POINT DefaultMaxTrackSize() {
  const RECT screen = HostScreenWorkArea();
  return POINT{screen.right - screen.left, screen.bottom - screen.top};
}

// The window's procedure may overwrite any field of the defaults. DefMDIChildProc and DefFrameProc
// both return 0 for WM_GETMINMAXINFO without touching it, so their windows keep the defaults.
MINMAXINFO QueryMinMaxInfo(HWND hwnd) {
  MINMAXINFO info;
  FillMinMaxDefaults(&info);
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

LRESULT DefMDIChildProc(HWND child, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SYSCOMMAND: return ChildSysCommand(child, wParam);
    case WM_CLOSE:
      // The child is not destroyed here; the client is asked to destroy it.
      SendMessage(GetParent(child), WM_MDIDESTROY, child, 0);
      return 0;
    case WM_MOUSEACTIVATE:
      ActivateInClient(child);
      return MA_ACTIVATE;
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
      ActivateInClient(child);
      return 0;
    // Button presses make the child active but still get default handling.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      ActivateInClient(child);
      return DefWindowProc(child, msg, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      ActivateInClient(child);
      // A double click on the caption toggles through WM_SYSCOMMAND: a maximized or minimized
      // child is restored, any other is maximized.
      if (wParam == HTCAPTION)
        SendMessage(child, WM_SYSCOMMAND, IsZoomed(child) || IsIconic(child) ? SC_RESTORE : SC_MAXIMIZE, 0);
      return 0;
    case WM_SHOWWINDOW:
      // Only hiding (wParam 0) is reported to the client; showing is not.
      if (!wParam) MdiChildHiding(GetParent(child), child);
      return 0;
    case WM_SIZE:
      MdiChildSized(GetParent(child));
      return DefWindowProc(child, msg, wParam, lParam);
    case WM_GETMINMAXINFO:
      return 0;
    default:
      return DefWindowProc(child, msg, wParam, lParam);
  }
}

LRESULT DefFrameProc(HWND frame, HWND client, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE: {
      if (!IsWindow(client)) return 0;
      // The client fills the rest of the frame. For an 800 by 600 frame with a 22-pixel bar it
      // goes to (0,22) with size 800 by 578; a frame shorter than the bar gives the client height
      // 0.
      const int bar = LayoutMenuBar(frame);
      const int width = LOWORD(static_cast<std::uintptr_t>(lParam));
      const int height = HIWORD(static_cast<std::uintptr_t>(lParam));
      MoveWindow(client, 0, bar, width, std::max(height - bar, 0), TRUE);
      return 0;
    }
    case WM_SETFOCUS: {
      // Focus goes to the active child. With no live client, no active child or a minimized one,
      // it goes to the client instead.
      const HWND active = IsWindow(client)
          ? static_cast<HWND>(LOWORD(static_cast<std::uintptr_t>(SendMessage(client, WM_MDIGETACTIVE, 0, 0))))
          : 0;
      SetFocus(active && !IsIconic(active) ? active : client);
      return 0;
    }
    case WM_GETMINMAXINFO:
      return 0;
    default:
      return DefWindowProc(frame, msg, wParam, lParam);
  }
}

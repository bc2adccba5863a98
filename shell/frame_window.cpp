// The frame window: its creation, procedure and commands, and closing.
#include "shell/frame_window.h"

#include <strings.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/mdi.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/message_accel.h"
#include "platform/user/msgbox.h"
#include "platform/user/sys_color.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "runtime/runtime_state.h"
#include "shell/event_loop.h"
#include "shell/frame_menu.h"
#include "shell/shutdown.h"
#include "shell/window_menu.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/log/log_window.h"

namespace mvn {
namespace {

constexpr UINT kFirstMdiChildId = 3000;
constexpr int kLeaveWhileRunning = 1377;  // "Unable to leave Windows.  %s is running a program."
constexpr int kLeaveWhileBusy = 1378;     // "Unable to leave Windows.  %s is busy."
constexpr int kAbortQuestion = 1381;      // "Abort %s?"

// The one frame's handles, its activation flag and the hooks, held in a function-local static.
// OnDestroy resets everything except the hooks.
struct FrameState {
  HWND frame = 0;
  HWND client = 0;
  HMENU menu = 0;          // the bar the frame was made with
  HMENU window_popup = 0;  // its Window menu, wherever the bar puts it
  HACCEL accelerators = 0;
  bool active = false;
  FrameHooks hooks;
};

FrameState& State() {
  static FrameState state;
  return state;
}

// Sends the command as wParam with lParam 0. Nothing happens when no tool is active.
void PassToActiveTool(UINT command) {
  if (HWND active = ActiveTool()) SendMessage(active, WM_COMMAND, command, 0);
}

// `help`: the user chose the item with F1 (the help flag).
void OnCommand(UINT command, bool help) {
  FrameState& state = State();
  const FrameHooks& hooks = state.hooks;
  HWND active = ActiveTool();
  // Numbered window items map to list positions from 1; for example, command 241 activates listed
  // window 3.
  if (command >= kCmdFirstWindow && command <= kCmdLastWindow) {
    ActivateListedWindow(state.client, static_cast<int>(command - kCmdFirstWindow) + 1);
    return;
  }
  // Function keys 403..442 and program Menu items 2000..2999 go to the menu_command hook with the
  // help flag. Without the hook they are dropped.
  if ((command >= kCmdFirstMenuKey && command <= kCmdLastMenuKey) ||
      (command >= kCmdFirstProgramMenu && command < kCmdEndProgramMenu)) {
    if (hooks.menu_command) hooks.menu_command(command, help);
    return;
  }
  // These go to the active tool as WM_SYSCOMMAND, not to the frame; for example, 962 moves the
  // active tool window.
  if (command >= kCmdFirstSystem && command <= kCmdLastSystem) {
    if (active != 0) SendMessage(active, WM_SYSCOMMAND, SystemCommandFor(command), 0);
    return;
  }
  // Close, Print, Printer Setup and Exit are ignored while a program runs (RunFlag). Abort, Copy
  // Window and the window commands still work. Any command not listed here, such as Undo or Find,
  // goes to the active tool.
  switch (command) {
    case kCmdClose:
      if (!RunFlag() && active != 0) SendMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    case kCmdPrint:
      if (!RunFlag()) PassToActiveTool(command);
      return;
    case kCmdPrinterSetup:
      if (!RunFlag() && hooks.printer_setup) hooks.printer_setup();
      return;
    case kCmdExit:
      if (!RunFlag()) CloseFrame();
      return;
    case kCmdAbort:
      AskAbort();
      return;
    case kCmdCopyWindow:
      if (active != 0 && hooks.copy_window) hooks.copy_window(active);
      return;
    case kCmdTile:
      ArrangeToolWindows(state.client, WM_MDITILE);
      return;
    case kCmdCascade:
      ArrangeToolWindows(state.client, WM_MDICASCADE);
      return;
    case kCmdArrangeIcons:
      SendMessage(state.client, WM_MDIICONARRANGE, 0, 0);
      return;
    case kCmdShowPrintLog:
      ShowPredefinedLog(kPrintLogNumber);
      return;
    case kCmdShowErrorLog:
      ShowPredefinedLog(kErrorLogNumber);
      return;
    case kCmdShowScheduler:
      if (hooks.show_scheduler) hooks.show_scheduler();
      return;
    case kCmdMoreWindows:
      SelectWindowDialog(state.frame, state.client);
      return;
    case kCmdHelp:
      // Help with no tool active still reaches the help procedure.
      if (hooks.help_event) hooks.help_event(active);
      return;
    default:
      PassToActiveTool(command);
      return;
  }
}

// Asks the tools the user opened to close, from the bottom of the stacking
// order upwards; false when one of them refused (it is still there).
bool AskToolsToClose() {
  HWND client = State().client;
  std::vector<HWND> tools;
  // GW_CHILD returns the top of the stacking order first, so inserting each child at the front
  // leaves the bottom-most tool first in the list.
  for (HWND child = GetWindow(client, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    tools.insert(tools.begin(), child);
  }
  for (HWND tool : tools) {
    // The list was taken before any WM_CLOSE was sent, so a tool may already be gone when its turn
    // comes.
    if (!IsWindow(tool)) continue;
    // Only Logs with a number of 0 or more and the four document kinds are asked to close. Every
    // other kind is left alone.
    switch (GetWindowWord(tool, kToolKind)) {
      case kKindLog:
        if (LogNumber(tool) < 0) continue;  // the predefined Logs stay
        break;
      case kKindForm:
      case kKindSheet:
      case kKindChart:
      case kKindBoard:
        break;
      default:
        continue;
    }
    SendMessage(tool, WM_CLOSE, 0, 0);
    // A tool that is still a child of the workspace after WM_CLOSE has refused, and the remaining
    // tools are not asked.
    if (IsWindow(tool) && GetParent(tool) == client) return false;
  }
  return true;
}

bool ToolsAgreeToClose() {
  if (!AskToolsToClose()) return false;
  const FrameHooks& hooks = State().hooks;
  // With no confirm_drop_print_output hook, the tools' consent is enough.
  return !hooks.confirm_drop_print_output || hooks.confirm_drop_print_output();
}

// shutting_down is set before RunShutdown so the shutdown code can see it. The quit message ends
// the event loop once this message returns.
void OnDestroy() {
  FrameState& state = State();
  Runtime().shutting_down = true;
  RunShutdown();
  PostQuitMessage(0);
  // The bar may have been rebuilt with program Menus since.
  if (HMENU bar = GetMenu(state.frame); bar != 0) DestroyMenu(bar);
  if (state.accelerators != 0) DestroyAcceleratorTable(state.accelerators);
  // The hooks stay registered for a frame made later (tests make several).
  FrameHooks hooks = std::move(state.hooks);
  // Resetting the state makes FrameWindow, FrameClient and ActiveTool return 0 from here on.
  state = FrameState{};
  SetToolWorkspace(0);
  state.hooks = std::move(hooks);
}

}  // namespace

// Hooks may be set before the frame exists and survive its destruction.
FrameHooks& FrameCommandHooks() { return State().hooks; }

LRESULT MVNSUPERSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  FrameState& state = State();
  switch (msg) {
    case WM_CREATE: {
      state.frame = hwnd;
      // MDI child IDs start at 3000, just past the program Menu range 2000..2999, so they do not
      // overlap those commands.
      CLIENTCREATESTRUCT ccs{0, kFirstMdiChildId};
      // No room is kept for scroll bars: the workspace shows none until it
      // can scroll.
      state.client = CreateWindow(kMdiClientClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE,
                                  0, 0, 0, 0, hwnd, 1, 0, &ccs);
      SetToolWorkspace(state.client);
      // Returning -1 makes CreateWindow fail. CreateFrameWindow also checks state.client.
      return state.client != 0 ? 0 : -1;
    }
    case WM_ACTIVATE:
      state.active = LOWORD(wParam) != WA_INACTIVE;
      if (state.active) {
        if (HWND active = ActiveTool()) SendMessage(active, WM_NCACTIVATE, TRUE, 0);
      }
      break;
    case WM_MOUSEACTIVATE:
      // While a print job runs, a click on the frame neither activates it nor reaches it.
      if (PrintJobRunning()) return MA_NOACTIVATEANDEAT;
      break;
    case WM_GETMINMAXINFO: {
      // The default procedure fills in the structure first; only the maximum tracking size is then
      // overwritten.
      LRESULT result = DefFrameProc(hwnd, state.client, msg, wParam, lParam);
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMaxTrackSize = {kMaxFrameTrackSize, kMaxFrameTrackSize};
      return result;
    }
    case WM_INITMENU:
      // Only the frame's own bar refreshes the menu, not the system menu or a popup.
      if (wParam != 0 && static_cast<HMENU>(wParam) == GetMenu(hwnd)) {
        UpdateFrameMenu(static_cast<HMENU>(wParam), state.window_popup, state.client);
      }
      break;
    case WM_COMMAND:
      // LOWORD of wParam is the command ID; an lParam equal to MENU_HELP_REQUEST marks an item
      // chosen with F1.
      OnCommand(static_cast<UINT>(LOWORD(wParam)), lParam == MENU_HELP_REQUEST);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command's wParam are reserved, so they are masked off before
      // comparing.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        CloseFrame();
        return 0;
      }
      break;
    case WM_CLOSE:
      CloseFrame();
      return 0;
    case WM_QUERYENDSESSION:
      return QueryEndSession() ? TRUE : FALSE;
    // ending_session is true only while QueryEndSession runs, so the code it calls can tell a
    // session end from a user's close. It is cleared before the window is destroyed.
    case kEndSessionRequest: {
      Runtime().ending_session = true;
      const bool ends = QueryEndSession();
      Runtime().ending_session = false;
      if (ends) DestroyWindow(hwnd);
      return 0;
    }
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      SetFrameTitle(text != nullptr ? text : "");
      // The default procedure gets the text stored in Runtime().frame_title instead of the
      // caller's, so the caption shows what SetFrameTitle left there.
      return DefFrameProc(hwnd, state.client, msg, wParam,
                          reinterpret_cast<LPARAM>(Runtime().frame_title.c_str()));
    }
    case WM_WININICHANGE: {
      const char* section = reinterpret_cast<const char*>(lParam);
      // A null section means every section changed. The name is compared without regard to case.
      bool printer_section = section == nullptr || strcasecmp(section, "windows") == 0;
      if (printer_section && state.hooks.printer_profile_changed) {
        state.hooks.printer_profile_changed();
      }
      break;
    }
    case WM_TIMER:
      // Only timer 2 reaches the Scheduler. Other timers, like the time change, return 0 without
      // the default procedure.
      if (wParam == kSystemTimerId && state.hooks.scheduler_tick) state.hooks.scheduler_tick();
      return 0;
    case WM_TIMECHANGE:
      if (state.hooks.scheduler_tick) state.hooks.scheduler_tick();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      break;
  }
  return DefFrameProc(hwnd, state.client, msg, wParam, lParam);
}

std::string RegisterFrameClass(HINSTANCE instance) {
  char name[32];
  // One class name per instance, "MvSup_" followed by the handle in hex, so a second call for the
  // same instance finds it.
  std::snprintf(name, sizeof name, "MvSup_%X", static_cast<unsigned>(instance));
  WNDCLASS wc;
  // Already registered: the MDI client class was registered along with it, so both are skipped.
  if (GetClassInfo(instance, name, &wc)) return name;  // a frame made before
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MVNSUPERSRV;
  wc.cbWndExtra = kToolRecordBytes;
  wc.hInstance = instance;
  // The usual system-color brush form: the color index plus one.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = name;
  // On failure the MDI client class is not registered and the caller gets an empty name.
  if (RegisterClass(&wc) == 0) return {};
  RegisterMdiClientClass();
  return name;
}

HWND CreateFrameWindow(HINSTANCE instance, const std::string& class_name, std::uint8_t options) {
  FrameState& state = State();
  DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  // Option bit 0x10 keeps the frame from being resized or maximized, 0x20 removes the minimize
  // box, and 0x08 starts the frame maximized.
  if ((options & 0x10) == 0) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  if ((options & 0x20) == 0) style |= WS_MINIMIZEBOX;
  if ((options & 0x08) != 0) style |= WS_MAXIMIZE;
  state.menu = LoadMenuIndirect(FrameMenuTemplate());
  state.accelerators = CreateAcceleratorTable(FrameAccelerators());
  if (state.menu == 0 || state.accelerators == 0) return 0;
  HWND frame = CreateWindow(class_name.c_str(), Runtime().frame_title.c_str(), style,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                            state.menu, instance, nullptr);
  // The client is made in WM_CREATE; if the frame exists without it, destroying the frame runs
  // OnDestroy.
  if (frame == 0 || state.client == 0) {
    if (frame != 0) DestroyWindow(frame);
    return 0;
  }
  SetMenu(frame, state.menu);
  // The Window popup handle is kept for WM_INITMENU, which passes it to UpdateFrameMenu.
  state.window_popup = GetSubMenu(state.menu, kWindowMenu);
  return frame;
}

HWND FrameWindow() { return State().frame; }

HWND FrameClient() { return State().client; }

HACCEL FrameAcceleratorTable() { return State().accelerators; }

bool FrameActive() { return State().active; }

HWND ActiveTool() {
  HWND client = State().client;
  // WM_MDIGETACTIVE returns the active child; with no client there is none.
  return client != 0 ? static_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)) : 0;
}

void ShowFrameIfHidden() {
  HWND frame = State().frame;
  if (frame != 0 && !IsWindowVisible(frame)) ShowWindow(frame, SW_SHOW);
}

void ShowPredefinedLog(int log_number) {
  HWND log = FindLog(State().client, log_number);
  if (log == 0) return;
  // GetKeyState is negative while the key is down.
  if (GetKeyState(VK_SHIFT) < 0) {
    // Forget the position: the Log returns to its default place.
    WORD flags = GetWindowWord(log, kToolFlags);
    SetWindowWord(log, kToolFlags, static_cast<WORD>(flags & ~kToolPositioned));
  }
  BringLogForward(log);
}

void ShowFailedRun() {
  ShowFrameIfHidden();
  ShowPredefinedLog(kErrorLogNumber);
  MessageBeep(0);
}

void AskAbort() {
  // No is the default answer, and the frame title fills the question's %s. Yes aborts a running
  // program, or closes the runtime when none runs.
  if (!AskYesNo(kAnswerNo, kAbortQuestion, Runtime().frame_title)) return;
  if (RunFlag()) {
    AbortRun();
  } else {
    CloseFrame();
  }
}

bool CloseFrame() {
  HWND frame = State().frame;
  if (frame == 0) return false;
  // While the runtime is busy the close is refused with a beep, before any tool is asked.
  if (RuntimeBusy()) {
    MessageBeep(0);
    return false;
  }
  if (!ToolsAgreeToClose()) return false;
  DestroyWindow(frame);
  return true;
}

bool QueryEndSession() {
  // A running program is checked first, so it gets the "running" warning even when a dialog or
  // print job is also up. Only when nothing refuses are the tools asked.
  int refusal = 0;
  if (RunFlag()) {
    refusal = kLeaveWhileRunning;
  } else if (EditDialogUp() || PrintJobRunning()) {
    refusal = kLeaveWhileBusy;
  }
  if (refusal != 0) {
    ShowFrameIfHidden();
    WarningBox(refusal, Runtime().frame_title);
    return false;
  }
  return ToolsAgreeToClose();
}

void DestroyFrame() {
  if (HWND frame = State().frame) DestroyWindow(frame);
}

}  // namespace mvn

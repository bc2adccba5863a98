// The frame window (procedure MVNSUPERSRV): the MDI frame that holds every
// tool window, its commands and the ways the runtime closes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win_types.h"

namespace mvn {

// The system timer of the frame: timer 2, once a second.
inline constexpr UINT kSystemTimerId = 2;
inline constexpr UINT kSystemTimerInterval = 1000;
// Posted to the frame when the system asks the runtime to end (SIGTERM):
// the frame ends the session when QueryEndSession allows it.
inline constexpr UINT kEndSessionRequest = WM_USER + 0x200;
// The frame may be tracked up to this size.
inline constexpr int kMaxFrameTrackSize = 10000;

// Frame commands served by Parts of the runtime that come later; a hook left
// empty means the feature is not there and the command does nothing.
struct FrameHooks {
  std::function<void()> printer_setup;
  std::function<void()> show_scheduler;
  std::function<void(HWND active)> copy_window;
  // A command of a program Menu (403..442, 2000..2999); `help` when the user
  // asked for help on the item.
  std::function<void(UINT command, bool help)> menu_command;
  // Enables or grays the menu-bar entries of program Menus (the predefined
  // menus stay as they are) and redraws the bar: grayed while a program
  // runs, enabled after.
  std::function<void(bool enabled)> enable_program_menus;
  // The help event of the active tool (0: none is active).
  std::function<void(HWND active)> help_event;
  // Whether pending Print Log output may be dropped before exiting.
  std::function<bool()> confirm_drop_print_output;
  // WIN.INI changed in the section "windows" (or in all sections): the
  // cached printer information is out of date.
  std::function<void()> printer_profile_changed;
  // The timer tick or a change of the system time: the Scheduler checks its
  // due commands.
  std::function<void()> scheduler_tick;
};
FrameHooks& FrameCommandHooks();

LRESULT MVNSUPERSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers this instance's frame class "MvSup_%X" and returns its name
// (empty on failure).
std::string RegisterFrameClass(HINSTANCE instance);
// Creates the frame (and its MDI client) with the styles of the window
// option flags; 0 when either cannot be made.
HWND CreateFrameWindow(HINSTANCE instance, const std::string& class_name, std::uint8_t options);

HWND FrameWindow();
HWND FrameClient();
HACCEL FrameAcceleratorTable();
// The frame is the active window.
bool FrameActive();
// The active tool window in the workspace, or 0.
HWND ActiveTool();

// Shows a hidden frame.
void ShowFrameIfHidden();
// Brings the Print Log (-1) or the Error Log (-2) forward; with Shift held a
// predefined Log forgets its position and returns to its default place.
void ShowPredefinedLog(int log_number);
// After a failed run: shows the frame, brings the Error Log forward with its
// end in view and beeps.
void ShowFailedRun();

// The abort question (Ctrl+C): on Yes a running program is aborted (and the
// runtime closes once it has unwound), otherwise the runtime closes.
void AskAbort();

// Closes the frame the way the user does: refused with a beep while busy;
// the tools are asked to close and any refusal stops it. True when the
// frame was destroyed.
bool CloseFrame();
// Whether the session may end (SIGTERM): refused with a warning while a
// program runs or the runtime is busy, otherwise the tools are asked.
bool QueryEndSession();
// Destroys the frame without asking anything (the end of a headless run):
// the shutdown runs and the quit message is posted.
void DestroyFrame();

}  // namespace mvn

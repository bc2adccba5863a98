/*
 * Makes some of the layer's functions callable by their Windows names by entering them in the
 * built-in "user", "kernel" and "gdi" tables. Each entry holds the name, a 0 and the function's
 * address cast to FARPROC. Routine is a template, so any function signature is accepted until that
 * cast.
 */
#include "platform/user/system_routines.h"

#include "platform/gdi/dc.h"
#include "platform/kernel/module.h"
#include "platform/kernel/process_exec.h"
#include "platform/kernel/profile.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/sys_color.h"
#include "platform/user/system_metrics.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"

namespace {

// Free functions with C-compatible parameters: the EXTERNAL call passes
// their arguments by the host's C convention.
template <typename Function>
BuiltinProc Routine(const char* name, Function* function) {
  // The cast erases the signature. The arguments the EXTERNAL call passes must match the real
  // parameters, because nothing here checks them.
  return {name, 0, reinterpret_cast<FARPROC>(function)};
}

}  // namespace

void RegisterSystemRoutines() {
  // Each string is the name a program uses for the entry, and it sits next to the layer function
  // of the same name.
  RegisterBuiltinProcs("user", {
                                   Routine("MessageBox", &MessageBox),
                                   Routine("MessageBeep", &MessageBeep),
                                   Routine("GetSystemMetrics", &GetSystemMetrics),
                                   Routine("GetSysColor", &GetSysColor),
                                   Routine("GetWindowText", &GetWindowText),
                                   Routine("GetWindowTextLength", &GetWindowTextLength),
                                   Routine("SetWindowText", &SetWindowText),
                                   Routine("ShowWindow", &ShowWindow),
                                   Routine("MoveWindow", &MoveWindow),
                                   Routine("EnableWindow", &EnableWindow),
                                   Routine("IsWindow", &IsWindow),
                                   Routine("IsWindowVisible", &IsWindowVisible),
                                   Routine("UpdateWindow", &UpdateWindow),
                                   Routine("SendMessage", &SendMessage),
                                   Routine("PostMessage", &PostMessage),
                                   Routine("GetActiveWindow", &GetActiveWindow),
                                   Routine("GetFocus", &GetFocus),
                                   Routine("SetFocus", &SetFocus),
                                   Routine("GetTickCount", &GetTickCount),
                               });
  // The profile routines and WinExec live in the "kernel" table.
  RegisterBuiltinProcs("kernel", {
                                     Routine("GetProfileString", &GetProfileString),
                                     Routine("GetProfileInt", &GetProfileInt),
                                     Routine("WriteProfileString", &WriteProfileString),
                                     Routine("GetPrivateProfileString", &GetPrivateProfileString),
                                     Routine("GetPrivateProfileInt", &GetPrivateProfileInt),
                                     Routine("WritePrivateProfileString", &WritePrivateProfileString),
                                     Routine("WinExec", &WinExec),
                                 });
  // The "gdi" table receives only GetDeviceCaps.
  RegisterBuiltinProcs("gdi", {Routine("GetDeviceCaps", &GetDeviceCaps)});
}

#include "shell/system_window_hooks.h"

#include <utility>

#include "library/print_statement.h"
#include "library/system_values.h"
#include "platform/gdi/bitmap.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/output_buffer.h"
#include "shell/frame_window.h"
#include "tools/framework/tool_registry.h"
#include "tools/log/log_window.h"

namespace mvn {
namespace {

// The frame's icon before any SetSys(_Icon), and the one SetSys gave it.
struct FrameIcons {
  WORD own = 0;
  WORD given = 0;
};

FrameIcons& Icons() {
  static FrameIcons icons;
  return icons;
}

FrameRect FrameRectangle() {
  RECT r{};
  GetWindowRect(FrameWindow(), &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void SetFrameIcon(unsigned icon) {
  FrameIcons& icons = Icons();
  // The own icon is remembered before the first change, so that even a
  // first SetSys(_Icon, 0) finds it to put back.
  if (icons.given == 0) icons.own = GetClassWord(FrameWindow(), GCW_HICON);
  SetClassWord(FrameWindow(), GCW_HICON, static_cast<WORD>(icon != 0 ? icon : icons.own));
  // The handle given before is released, unless it is the one given again
  // and now in use.
  if (icons.given != 0 && icons.given != icon) DestroyIcon(icons.given);
  icons.given = static_cast<WORD>(icon);
  if (IsIconic(FrameWindow())) InvalidateRect(FrameWindow(), nullptr, TRUE);
}

// A Log of the workspace, or one inside a Form.
HWND ChosenLog(LogChoice log) {
  const HWND container = log.form == 0 ? FrameClient() : FindTool(kKindForm, log.form, FrameClient());
  return container ? FindLog(container, log.log) : 0;
}

}  // namespace

void InstallSystemWindowHooks() {
  SystemWindowHooks hooks;
  hooks.frame_handle = [] { return static_cast<unsigned>(FrameWindow()); };
  hooks.frame_state = [] {
    if (IsZoomed(FrameWindow())) return static_cast<int>(kFrameMaximized);
    return static_cast<int>(IsIconic(FrameWindow()) ? kFrameMinimized : kFrameNormal);
  };
  hooks.frame_rect = FrameRectangle;
  hooks.screen_rect = [] { return FrameRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; };
  hooks.show_frame = [](int state) {
    ShowWindow(FrameWindow(), state == kFrameMaximized ? SW_MAXIMIZE
                              : state == kFrameMinimized ? SW_MINIMIZE : SW_RESTORE);
  };
  hooks.move_frame = [](const FrameRect& r) { MoveWindow(FrameWindow(), r.left, r.top, r.width, r.height, TRUE); };
  hooks.set_frame_icon = SetFrameIcon;
  hooks.log_exists = [](LogChoice log) { return ChosenLog(log) != 0; };
  hooks.use_print_log = [](LogChoice log) {
    FlushOutput();
    SetCurrentLog(static_cast<LogId>(ChosenLog(log)));
  };
  SetSystemWindowHooks(std::move(hooks));
  // PRINT # finds its Log the same way.
  SetPrintLogFinder([](int log, int form) -> LogId {
    LogChoice choice;
    choice.log = log;
    choice.form = form;
    return static_cast<LogId>(ChosenLog(choice));
  });
}

}  // namespace mvn

// What the tool framework does with a tool's window: its frame style from
// the tool flags, where a new tool goes, and showing, hiding, sizing,
// minimizing, maximizing and restoring it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/user/window.h"
#include "platform/win_types.h"

namespace mvn {

// Registers the window class of a hidden tool (a Font, an open file): the
// window procedure and room for the tool record; nothing when it exists.
void RegisterHiddenToolClass(HINSTANCE instance, const char* class_name, WNDPROC procedure);

// Registers (once) the window class of a kind whose tools are shown in the
// workspace or a Form: redrawn whole when sized, the tool record as its
// window storage, the window colour as background. `extra_style` adds class
// styles (CS_DBLCLKS for kinds that take double clicks).
void RegisterToolWindowClass(HINSTANCE instance, const char* class_name, WNDPROC proc, UINT extra_style = 0);

// A close request of a tool: its SetProc procedure is asked, which may keep
// it (or close it itself); otherwise the tool is destroyed as the default
// handling does.
LRESULT CloseToolWhenAllowed(HWND tool, UINT msg, WPARAM wParam, LPARAM lParam);

// Creates a hidden top-level tool of the class in the workspace (an MDI
// child of `client`) with the frame its rsStyle (0..127) asks for (and
// `extra_style`); the tool number and the style reach WM_CREATE in the
// creation parameters (ToolCreationOf). 0 when it cannot be made.
HWND CreateWorkspaceTool(HWND client, const char* class_name, int number, std::string_view title, WORD style,
                         DWORD extra_style = 0);
// Creates a tool as an item of a Form: hidden, a child window with a thin
// border and the tool number as child ID, with the same creation
// parameters (style 0); `extra_style` adds window styles. 0 when it cannot
// be made.
HWND CreateToolInForm(HWND form, const char* class_name, int number, std::string_view title, DWORD extra_style = 0);

struct ToolCreation {
  int number = 0;
  WORD style = 0;
};
// The tool number and rsStyle a tool window was created with (WM_CREATE).
ToolCreation ToolCreationOf(const CREATESTRUCT* cs);

// A window's text (a tool's title).
std::string WindowTextOf(HWND hwnd);

// The default handling of a tool window's messages: the workspace's (MDI
// child) for a top-level tool, a plain child window's inside a Form.
LRESULT DefToolProc(HWND tool, UINT msg, WPARAM wParam, LPARAM lParam);

// The window frame the flags of a top-level tool ask for: _Title a caption,
// else _Frame a dialog frame, else a plain border; _Size a sizing border.
DWORD ToolFrameStyle(WORD flags);

// A tool window may be sized up to this size, larger than the screen.
inline constexpr int kMaxToolTrackSize = 10000;

// Recomputes a top-level tool's frame from its flags when it is activated
// or deactivated (WM_MDIACTIVATE; `now_active` is the tool that becomes
// active, 0 for none), not for tools marked no-restyle: the maximize and
// minimize buttons show only on the active tool, or on the topmost one when
// none is active. The scroll bars stay as they are.
void RestyleTool(HWND tool, HWND now_active);
// WM_GETMINMAXINFO of a tool: the default answer with the tracking limit
// raised to kMaxToolTrackSize.
LRESULT ToolMinMaxInfo(HWND tool, WPARAM wParam, LPARAM lParam);

// Where a new top-level tool of that width goes: the cascade over the
// visible, non-minimized tools with a caption.
POINT CascadePosition(HWND workspace, int tool_width);

// Shows and activates a top-level tool: a tool not yet positioned keeps its
// place and becomes positioned, unless `place_automatically` (given by kinds
// with tools the runtime places itself) places it and answers true; a
// minimized tool is restored; the tool is shown, activated and given the
// focus. A tool inside a Form is only shown.
void ShowTool(HWND tool, bool (*place_automatically)(HWND) = nullptr);
// Hides a tool; the workspace activates the next visible tool.
void HideTool(HWND tool);
// False when the tool's style does not allow it.
bool MaximizeTool(HWND tool);
bool MinimizeTool(HWND tool);
// Restores a minimized or maximized tool and shows a hidden one; a saved
// rectangle is applied and forgotten.
void RestoreTool(HWND tool);

// The four position codes of XxxControl _Size; nothing keeps that value.
struct ToolRectCodes {
  std::optional<std::int16_t> left, top, width, height;
};
// Places and sizes a top-level tool: it becomes positioned; codes are
// resolved against the workspace; a minimized or maximized tool keeps the
// new rectangle for its next restore.
void PlaceTool(HWND tool, const ToolRectCodes& codes);
// The tool's rectangle relative to its parent's client area, in pixels.
RECT ToolRect(HWND tool);

}  // namespace mvn

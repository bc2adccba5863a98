/*
 * Creates, styles, places and shows tool windows. A top-level tool is an MDI child of the
 * workspace, while a tool inside a Form is a plain child window, and DefToolProc sends default
 * processing to the matching procedure. Creation packs the tool number and style flags into the
 * MDICREATESTRUCT lParam, which ToolCreationOf unpacks during WM_CREATE. Every class reserves the
 * 24-byte tool record, whose flags word drives the frame style. The saved-rectangle words let
 * PlaceTool defer a move while the tool is minimized or maximized, and RestoreTool applies it
 * afterwards.
 */
#include "tools/framework/tool_window.h"

#include <algorithm>
#include <cstdint>

#include "core/arguments.h"
#include "core/position_resolve.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/sys_color.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "tools/framework/tool_events.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

WORD Flags(HWND tool) { return GetWindowWord(tool, kToolFlags); }

void AddFlags(HWND tool, WORD flags) { SetWindowWord(tool, kToolFlags, Flags(tool) | flags); }

bool Visible(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// Registers at most once per class name. The 24 extra bytes hold the tool record that every
// Get/SetWindowWord call on the tool reads.
void RegisterHiddenToolClass(HINSTANCE instance, const char* class_name, WNDPROC procedure) {
  WNDCLASS existing;
  if (GetClassInfo(instance, class_name, &existing)) return;
  WNDCLASS wc;
  wc.lpfnWndProc = procedure;
  wc.cbWndExtra = kToolRecordBytes;
  wc.hInstance = instance;
  wc.lpszClassName = class_name;
  RegisterClass(&wc);
}

// A title takes precedence over a dialog frame, which takes precedence over a plain border. For
// example, kToolTitle|kToolSize gives a caption, a system menu, a thick frame and a maximize box.
DWORD ToolFrameStyle(WORD flags) {
  DWORD style = WS_CLIPCHILDREN;
  if (flags & kToolTitle) {
    style |= WS_CAPTION | WS_SYSMENU;
  } else if (flags & kToolFrame) {
    style |= WS_DLGFRAME;
  } else {
    style |= WS_BORDER;
  }
  if (flags & kToolSize) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  if (flags & kToolMinimize) style |= WS_MINIMIZEBOX;
  return style;
}

void RestyleTool(HWND tool, HWND now_active) {
  const WORD flags = Flags(tool);
  if ((flags & kToolNoRestyle) || !IsTopLevelTool(tool)) return;
  DWORD frame = ToolFrameStyle(flags);
  // The minimize and maximize boxes appear only on the active tool, or, when none is active, on
  // the workspace's first child.
  const bool buttons = now_active == tool || (now_active == 0 && GetWindow(ToolWorkspace(), GW_CHILD) == tool);
  if (!buttons) frame &= ~(WS_MAXIMIZEBOX | WS_MINIMIZEBOX);
  const auto now = static_cast<DWORD>(GetWindowLong(tool, GWL_STYLE));
  const DWORD frame_bits =
      WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_BORDER | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX;
  // Style bits outside the frame set are kept as they are. Returning early when nothing changed
  // avoids a needless frame recalculation.
  const DWORD style = (now & ~frame_bits) | frame;
  if (style == now) return;
  SetWindowLong(tool, GWL_STYLE, static_cast<LONG>(style));
  // SWP_FRAMECHANGED makes the new frame bits take effect without moving, resizing or activating
  // the tool.
  SetWindowPos(tool, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT ToolMinMaxInfo(HWND tool, WPARAM wParam, LPARAM lParam) {
  // The MDI defaults are filled in first, and only the maximum tracking size is then replaced on
  // both axes.
  const LRESULT result = DefMDIChildProc(tool, WM_GETMINMAXINFO, wParam, lParam);
  reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = {kMaxToolTrackSize, kMaxToolTrackSize};
  return result;
}

void RegisterToolWindowClass(HINSTANCE instance, const char* class_name, WNDPROC proc, UINT extra_style) {
  WNDCLASS existing;
  if (GetClassInfo(instance, class_name, &existing)) return;
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW | extra_style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = kToolRecordBytes;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = class_name;
  RegisterClass(&wc);
}

// Reverses CreateWorkspaceTool's packing: the low word is the number, sign-extended so 0xFFFF
// gives -1, and the high word is the style flags. A missing CREATESTRUCT or create parameter gives
// {0, 0}.
ToolCreation ToolCreationOf(const CREATESTRUCT* cs) {
  const auto* mcs = cs ? static_cast<const MDICREATESTRUCT*>(cs->lpCreateParams) : nullptr;
  const auto packed = static_cast<std::uintptr_t>(mcs ? mcs->lParam : 0);
  return {static_cast<std::int16_t>(LOWORD(packed)), HIWORD(packed)};
}

LRESULT CloseToolWhenAllowed(HWND tool, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Returning 0 without default processing keeps the tool open when the procedure refuses or
  // replaces it.
  return CloseRequestGranted(tool) ? DefToolProc(tool, msg, wParam, lParam) : 0;
}

std::string WindowTextOf(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  // The buffer has one extra byte for the terminator and is then cut to the count actually copied;
  // a failed read gives an empty string.
  text.resize(static_cast<std::size_t>(std::max(GetWindowText(hwnd, text.data(), static_cast<int>(text.size())), 0)));
  return text;
}

LRESULT DefToolProc(HWND tool, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ToolForm(tool) ? DefWindowProc(tool, msg, wParam, lParam) : DefMDIChildProc(tool, msg, wParam, lParam);
}

POINT CascadePosition(HWND workspace, int tool_width) {
  int k = 0;
  for (HWND h = GetWindow(workspace, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    // Only visible, non-minimized tools with titles count toward the cascade step.
    if (Visible(h) && !IsIconic(h) && (Flags(h) & kToolTitle)) ++k;
  }
  RECT area{};
  GetClientRect(workspace, &area);
  const int dx = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE);
  const int dy = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2;
  // Worked example: area.right 640, tool_width 400 and dx 30 give columns = 240/30+1 = 9; with k =
  // 10 the step is 1, so the position is {30, dy}.
  const int columns = dx > 0 ? std::max((area.right - tool_width) / dx + 1, 1) : 1;
  const int step = k % columns;
  return {step * dx, step * dy};
}

RECT ToolRect(HWND tool) {
  RECT r{};
  GetWindowRect(tool, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(GetParent(tool), &corner);
  // Converts screen coordinates into the parent's client coordinates, which is what MoveWindow
  // expects for a child.
  return {corner.x, corner.y, corner.x + Width(r), corner.y + Height(r)};
}

void ShowTool(HWND tool, bool (*place_automatically)(HWND)) {
  // A tool in a Form is only shown, never activated or focused.
  if (!IsTopLevelTool(tool)) {
    ShowWindow(tool, SW_SHOWNA);
    return;
  }
  const HWND workspace = ToolWorkspace();
  // kToolPositioned is set only when no callback exists or the callback returns false.
  if (!(Flags(tool) & kToolPositioned) && !(place_automatically && place_automatically(tool))) {
    AddFlags(tool, kToolPositioned);
  }
  if (IsIconic(tool)) SendMessage(workspace, WM_MDIRESTORE, tool, 0);
  if (!Visible(tool)) ShowWindow(tool, SW_SHOWNA);
  SendMessage(workspace, WM_MDIACTIVATE, tool, 0);
  SetFocus(tool);
}

void HideTool(HWND tool) { ShowWindow(tool, SW_HIDE); }

bool MaximizeTool(HWND tool) {
  // Refused for a tool without the size flag, which gets no maximize box.
  if (!(Flags(tool) & kToolSize)) return false;
  if (!Visible(tool)) ShowWindow(tool, SW_SHOWNA);
  SendMessage(ToolWorkspace(), WM_MDIMAXIMIZE, tool, 0);
  return true;
}

bool MinimizeTool(HWND tool) {
  if (!(Flags(tool) & kToolMinimize)) return false;
  ShowWindow(tool, SW_MINIMIZE);
  return true;
}

void RestoreTool(HWND tool) {
  if (IsIconic(tool) || IsZoomed(tool)) SendMessage(ToolWorkspace(), WM_MDIRESTORE, tool, 0);
  // A saved width of 0 means PlaceTool stored nothing. The words are cleared once applied, and
  // left and top are read as signed so that negative positions survive.
  if (GetWindowWord(tool, kToolSavedWidth) != 0) {
    MoveWindow(tool, static_cast<short>(GetWindowWord(tool, kToolSavedLeft)),
               static_cast<short>(GetWindowWord(tool, kToolSavedTop)),
               GetWindowWord(tool, kToolSavedWidth), GetWindowWord(tool, kToolSavedHeight), TRUE);
    SetWindowWord(tool, kToolSavedWidth, 0);
  }
  if (!Visible(tool)) ShowWindow(tool, SW_SHOWNA);
}

void PlaceTool(HWND tool, const ToolRectCodes& codes) {
  AddFlags(tool, kToolPositioned);
  const RECT now = ToolRect(tool);
  RECT area{};
  GetClientRect(ToolWorkspace(), &area);
  // A code of _Default (or one not given) keeps the current value; pixel
  // values stand for themselves.
  auto code = [](const std::optional<std::int16_t>& given, int current) {
    // For example, with no width code given, the current width is passed through as a pixel value.
    return given && *given != kPositionDefault ? *given : static_cast<std::int16_t>(current);
  };
  const Span x = ResolveSpan(area.right, code(codes.left, now.left), code(codes.width, Width(now)),
                             Clamp::kNone);
  const Span y = ResolveSpan(area.bottom, code(codes.top, now.top), code(codes.height, Height(now)),
                             Clamp::kNone);
  // While the tool is minimized or maximized, moving it would be lost, so the rectangle is kept
  // for RestoreTool.
  if (IsIconic(tool) || IsZoomed(tool)) {
    SetWindowWord(tool, kToolSavedLeft, static_cast<WORD>(x.position));
    SetWindowWord(tool, kToolSavedTop, static_cast<WORD>(y.position));
    SetWindowWord(tool, kToolSavedWidth, static_cast<WORD>(x.size));
    SetWindowWord(tool, kToolSavedHeight, static_cast<WORD>(y.size));
    return;
  }
  MoveWindow(tool, x.position, y.position, x.size, y.size, TRUE);
}

HWND CreateWorkspaceTool(HWND client, const char* class_name, int number, std::string_view title, WORD style,
                         DWORD extra_style) {
  const std::string name(title);
  MDICREATESTRUCT mcs;
  mcs.szClass = class_name;
  // szTitle points into name, which stays alive until the synchronous WM_MDICREATE returns.
  mcs.szTitle = name.c_str();
  mcs.style = ToolFrameStyle(style) | extra_style;
  // ToolCreationOf reads this back: the number in the low word, the style flags in the high word.
  mcs.lParam = MAKELPARAM(static_cast<WORD>(number), style);
  return static_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

HWND CreateToolInForm(HWND form, const char* class_name, int number, std::string_view title, DWORD extra_style) {
  const std::string name(title);
  // The same creation parameters as in the workspace.
  MDICREATESTRUCT mcs;
  mcs.szClass = class_name;
  mcs.szTitle = name.c_str();
  // The high word is 0, so ToolCreationOf reports no style flags for a tool inside a Form.
  mcs.lParam = MAKELPARAM(static_cast<WORD>(number), 0);
  // The child id is the tool number, and without WS_VISIBLE the window stays hidden until ShowTool
  // shows it.
  return CreateWindow(class_name, name.c_str(), WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS | extra_style, 0, 0, 0, 0, form,
                      static_cast<HMENU>(number), 0, &mcs);
}

}  // namespace mvn

/*
 * Creates each Menu tool as a hidden child window of the workspace. The window keeps its kind,
 * number, flags and pull-down menu handle in window words. Its destroy handler undoes everything
 * the Menu added elsewhere.
 */
#include "tools/menu/menu_window.h"

#include <string>

#include "platform/user/window.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"
#include "tools/menu/menu_bar.h"
#include "tools/menu/menu_items.h"

namespace mvn {
namespace {

LRESULT MenuToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    // The number is read back as a signed 16-bit value. The bar entry is removed, rebuilding the
    // bar if the entry was shown, before the popup is destroyed. The popup word is then cleared,
    // so MenuPopup gives 0 afterward.
    const int number = static_cast<std::int16_t>(GetWindowWord(hwnd, kToolNumber));
    ForgetTool(hwnd);
    ForgetMenuItems(number);
    RemoveMenuEntry(number);
    DestroyMenu(MenuPopup(hwnd));
    SetWindowWord(hwnd, kToolKindWord1, 0);
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterMenuClass(HINSTANCE instance) { RegisterHiddenToolClass(instance, kMenuClass, &MenuToolProc); }

HWND CreateMenuTool(HWND workspace, int number, std::string_view title) {
  const std::string text(title);
  const HMENU popup = CreatePopupMenu();
  if (!popup) return 0;
  const HWND tool = CreateWindow(kMenuClass, text.c_str(), WS_CHILD, 0, 0, 0, 0, workspace, 0, 0, nullptr);
  if (!tool) {
    // The popup is destroyed here because no window holds it yet.
    DestroyMenu(popup);
    return 0;
  }
  SetWindowWord(tool, kToolKind, kKindMenu);
  SetWindowWord(tool, kToolNumber, static_cast<WORD>(number));
  SetWindowWord(tool, kToolFlags, kToolNoRestyle);
  SetWindowWord(tool, kToolKindWord1, popup);
  // The entry starts unshown, so the bar stays the same until ShowMenuEntry is called.
  AddMenuEntry(number, popup, text);
  return tool;
}

HMENU MenuPopup(HWND menu_tool) { return static_cast<HMENU>(GetWindowWord(menu_tool, kToolKindWord1)); }

}  // namespace mvn

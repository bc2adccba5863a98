// RESET and the tool windows.
#include "shell/reset_tools.h"

#include <vector>

#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "shell/frame_window.h"
#include "tools/framework/tool_kinds.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/log/log_window.h"
#include "tools/scheduler/scheduler_state.h"

namespace mvn {
namespace {

constexpr WORD kResetFilesBit = 8;  // _File

}  // namespace

void ResetTools(int flags) {
  HWND client = FrameClient();
  if (client == 0) return;
  // Collected first: closing a tool changes the list being walked.
  std::vector<HWND> bottom_up;
  for (HWND child = GetWindow(client, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    bottom_up.insert(bottom_up.begin(), child);
  }
  for (HWND tool : bottom_up) {
    const auto kind = ToolKindOf(tool);
    // Open files have no kind value of their own; RESET names them by bit 8.
    const WORD bit = kind == kKindFile ? kResetFilesBit : (kind ? KindInfo(*kind).kind_value : 0);
    if ((flags & bit) == 0) continue;
    switch (*kind) {
      case kKindLog:
        if (LogNumber(tool) < 0) {
          ResetLogContents(tool);
        } else {
          SendMessage(client, WM_MDIDESTROY, tool, 0);
        }
        break;
      case kKindForm:
      case kKindChart:
        SendMessage(client, WM_MDIDESTROY, tool, 0);
        break;
      case kKindScheduler:
        // The Scheduler stays; RESET empties it.
        ClearSchedule();
        break;
      case kKindFont:
      case kKindFile:
      case kKindMenu:
      case kKindDde:
        DestroyWindow(tool);
        break;
      default:
        break;
    }
  }
  // Only a RESET with every bit starts the XxxQUnique numbers again.
  if ((flags & 0xFFFF) == 0xFFFF) ResetToolNumberCounter();
}

}  // namespace mvn

/*
 * Maps the frame's text editing commands onto an edit control. EnableTextEditCommands grays or
 * enables each menu item from the control's selection, its undo state, the clipboard and the text
 * length. TextEditCommand turns the chosen command into the control's own message.
 * IsTextEditCommand tells a caller which command numbers this code handles. Clear Selection is the
 * one command that does more than send a single message: it first widens an empty selection to the
 * next character.
 */
#include "tools/framework/edit_commands.h"

#include <string>

#include "platform/user/clipboard.h"
#include "platform/user/controls.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "tools/framework/tool_commands.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

void Enable(HMENU bar, UINT command, bool enabled) {
  EnableMenuItem(bar, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

struct Selection {
  DWORD start = 0;
  DWORD end = 0;
};

Selection SelectionOf(HWND edit) {
  Selection s;
  // EM_GETSEL writes the start and end offsets through the two pointers; equal offsets mean there
  // is only a caret and no selection.
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s.start), reinterpret_cast<LPARAM>(&s.end));
  return s;
}

// Clear Selection without a selection deletes the character after the
// caret; a CR LF pair counts as one character.
void ClearSelection(HWND edit) {
  const Selection s = SelectionOf(edit);
  if (s.start == s.end) {
    const std::string text = WindowTextOf(edit);
    // A caret at or past the end of the text has nothing after it, so the function returns without
    // sending WM_CLEAR at all.
    if (s.start >= text.size()) return;
    // Example: with text "ab\r\ncd" and the caret at 2, the compare matches, the selection becomes
    // 2..4, and WM_CLEAR removes the whole line break.
    const bool pair = text.compare(s.start, 2, "\r\n") == 0;
    SendMessage(edit, EM_SETSEL, s.start, static_cast<LPARAM>(s.start + (pair ? 2 : 1)));
  }
  SendMessage(edit, WM_CLEAR, 0, 0);
}

}  // namespace

bool IsTextEditCommand(UINT command) {
  switch (command) {
    case kCmdUndo: case kCmdCut: case kCmdCopy: case kCmdPaste: case kCmdClearSelection: case kCmdClearAll:
      return true;
    default:
      return false;
  }
}

void EnableTextEditCommands(HWND edit, HMENU bar, bool program_running, bool dialog_up) {
  const Selection s = SelectionOf(edit);
  const bool editing = !program_running && !dialog_up;
  Enable(bar, kCmdUndo, editing && SendMessage(edit, EM_CANUNDO, 0, 0) != 0);
  Enable(bar, kCmdCut, editing && s.start != s.end);
  Enable(bar, kCmdCopy, editing && s.start != s.end);
  Enable(bar, kCmdClearSelection, editing && s.start != s.end);
  Enable(bar, kCmdPaste, editing && IsClipboardFormatAvailable(CF_TEXT));
  // Clear All is the only command not tied to program_running, so it stays available while a
  // program runs; it needs only some text and no dialog.
  Enable(bar, kCmdClearAll, !dialog_up && GetWindowTextLength(edit) > 0);
}

void TextEditCommand(HWND edit, UINT command) {
  switch (command) {
    case kCmdUndo: SendMessage(edit, WM_UNDO, 0, 0); break;
    case kCmdCut: SendMessage(edit, WM_CUT, 0, 0); break;
    case kCmdCopy: SendMessage(edit, WM_COPY, 0, 0); break;
    case kCmdPaste: SendMessage(edit, WM_PASTE, 0, 0); break;
    case kCmdClearSelection: ClearSelection(edit); break;
    case kCmdClearAll: SetWindowText(edit, ""); break;
    default: break;
  }
}

}  // namespace mvn

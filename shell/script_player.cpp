#include "shell/script_player.h"

#include <cctype>
#include <optional>
#include <utility>
#include <string_view>

#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/scripted_input.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "runtime/run_control.h"
#include "shell/event_loop.h"
#include "shell/frame_window.h"
#include "tools/framework/tool_registry.h"
#include "views/board/board_window.h"
#include "views/sheet/sheet_layout.h"
#include "views/sheet/sheet_window.h"

namespace mvn {
namespace {

struct PlayerState {
  std::vector<ScriptLine> lines;
  std::size_t next = 0;
  bool headless = false;
  std::function<void(const std::string&)> fail;
  // A wait line in progress: its end, and the timer that wakes the loop.
  std::optional<DWORD> wait_until;
  UINT wait_timer = 0;
  // A drag whose press has been made: its release comes at the next turn.
  std::optional<ScriptLine> drag_release;
  // The line of an answer that the box brought up by the line after it
  // must have taken, once that line has been carried out.
  int answer_line = 0;
  bool answer_due = false;
};

PlayerState& State() {
  static PlayerState state;
  return state;
}

void Fail(const ScriptLine& line, const std::string& what) {
  State().fail("script line " + std::to_string(line.number) + " (" + line.text + "): " + what);
}

// The item window of a click line; 0 after failing.
HWND ClickTarget(const ScriptLine& line) {
  const HWND form = FindTool(kKindForm, line.form, ToolWorkspace());
  if (!form) {
    Fail(line, "there is no Form " + std::to_string(line.form));
    return 0;
  }
  const HWND item = GetDlgItem(form, line.item);
  if (!item) Fail(line, "Form " + std::to_string(line.form) + " has no item " + std::to_string(line.item));
  return item;
}

// The window and point of a click on a Sheet's cell or a Board's family;
// nothing after failing.
std::optional<std::pair<HWND, POINT>> ViewClickTarget(const ScriptLine& line) {
  const bool sheet = line.target == ClickOn::kSheetCell;
  const std::string name = std::string(sheet ? "Sheet " : "Board ") + std::to_string(line.form);
  const HWND view = FindTool(sheet ? kKindSheet : kKindBoard, line.form, ToolWorkspace());
  if (!view) {
    Fail(line, "there is no " + name);
    return std::nullopt;
  }
  std::optional<POINT> at;
  if (sheet) {
    if (const SheetRecord* record = SheetOf(view)) at = CellMiddle(*record, line.column - 1, line.row - 1);
    if (!at) Fail(line, name + " shows no cell at row " + std::to_string(line.row) + ", column " + std::to_string(line.column));
  } else {
    if (BoardRecord* record = BoardOf(view)) at = FamilyMiddle(*record, line.family);
    if (!at) Fail(line, name + " shows no family " + line.family);
  }
  if (!at) return std::nullopt;
  return std::pair{view, *at};
}

void Click(const ScriptLine& line) {
  const bool twice = line.action == ScriptAction::kDoubleClick;
  if (line.target != ClickOn::kFormItem) {
    const auto target = ViewClickTarget(line);
    if (target && !ScriptClick(target->first, target->second, twice)) Fail(line, "the window is not shown");
    return;
  }
  const HWND item = ClickTarget(line);
  if (!item) return;
  RECT client{};
  GetClientRect(item, &client);
  const POINT at = line.at_point ? POINT{line.x, line.y} : POINT{client.right / 2, client.bottom / 2};
  if (!ScriptClick(item, at, twice)) {
    Fail(line, "item " + std::to_string(line.item) + " of Form " + std::to_string(line.form) + " is not shown");
  }
}

// A menu text as the user reads it: without "&" marks and without the
// accelerator after a tab, in lower case (texts compare without regard to
// case).
std::string PlainMenuText(std::string_view written) {
  std::string text;
  for (std::size_t i = 0; i < written.size() && written[i] != '\t'; ++i) {
    if (written[i] == '&' && (i + 1 >= written.size() || written[i + 1] != '&')) continue;
    text += static_cast<char>(std::tolower(static_cast<unsigned char>(written[i])));
    if (written[i] == '&') ++i;
  }
  return text;
}

std::string ItemText(HMENU menu, int position) {
  char buffer[256] = {};
  GetMenuString(menu, static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
  return PlainMenuText(buffer);
}

// Opens the menus along the path as the user would (each is prepared by
// the frame first) and chooses the last item.
void ChooseMenu(const ScriptLine& line) {
  const HWND frame = FrameWindow();
  HMENU menu = frame ? GetMenu(frame) : 0;
  if (!menu) {
    Fail(line, "the frame has no menu bar");
    return;
  }
  SendMessage(frame, WM_INITMENU, menu, 0);
  std::string rest = line.argument;
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string wanted = PlainMenuText(rest.substr(0, slash));
    int position = -1;
    for (int i = 0; i < GetMenuItemCount(menu) && position < 0; ++i)
      if (ItemText(menu, i) == wanted) position = i;
    const UINT state = position < 0 ? 0 : GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (position < 0) {
      Fail(line, "the menu has no item " + rest.substr(0, slash));
      return;
    }
    if (state & (MF_GRAYED | MF_DISABLED)) {
      Fail(line, "the menu item " + rest.substr(0, slash) + " is not available");
      return;
    }
    if (slash == std::string::npos) {
      if (state & MF_POPUP) {
        Fail(line, "the menu item " + rest + " opens a menu; name an item in it");
        return;
      }
      PostMessage(frame, WM_COMMAND, GetMenuItemID(menu, position), 0);
      return;
    }
    const HMENU popup = GetSubMenu(menu, position);
    if (!popup) {
      Fail(line, "the menu item " + rest.substr(0, slash) + " opens no menu");
      return;
    }
    SendMessage(frame, WM_INITMENUPOPUP, popup, MAKELPARAM(static_cast<WORD>(position), 0));
    menu = popup;
    rest = rest.substr(slash + 1);
  }
}

void StartDrag(const ScriptLine& line) {
  const HWND item = ClickTarget(line);
  if (!item) return;
  if (!ScriptPress(item, {line.x, line.y})) {
    Fail(line, "item " + std::to_string(line.item) + " of Form " + std::to_string(line.form) + " is not shown");
    return;
  }
  State().drag_release = line;
}

void FinishDrag() {
  const ScriptLine line = *std::exchange(State().drag_release, std::nullopt);
  const HWND item = ClickTarget(line);
  if (item && !ScriptMoveAndRelease(item, {line.to_x, line.to_y})) Fail(line, "the drag lost its item");
}

void StartWait(int ms) {
  PlayerState& state = State();
  state.wait_until = GetTickCount() + static_cast<DWORD>(ms);
  state.wait_timer = SetTimer(0, 0, static_cast<UINT>(ms > 0 ? ms : 1), nullptr);
}

// A wait line still running.
bool Waiting() {
  PlayerState& state = State();
  if (!state.wait_until) return false;
  if (static_cast<std::int32_t>(GetTickCount() - *state.wait_until) < 0) return true;
  state.wait_until.reset();
  if (state.wait_timer) KillTimer(0, state.wait_timer);
  state.wait_timer = 0;
  return false;
}

void CarryOut(const ScriptLine& line) {
  PlayerState& state = State();
  if (line.action != ScriptAction::kAnswer && state.answer_line != 0) state.answer_due = true;
  switch (line.action) {
    case ScriptAction::kClick:
    case ScriptAction::kDoubleClick:
      Click(line);
      break;
    case ScriptAction::kType:
      if (!ScriptType(line.argument)) Fail(line, "no window takes the keyboard");
      break;
    case ScriptAction::kKey:
      if (!ScriptKey(line.argument)) Fail(line, "no window takes the keyboard");
      break;
    case ScriptAction::kDrag:
      StartDrag(line);
      break;
    case ScriptAction::kMenu:
      ChooseMenu(line);
      break;
    case ScriptAction::kWait:
      StartWait(line.value);
      break;
    case ScriptAction::kWaitIdle:
      break;
    case ScriptAction::kAnswer:
      AnswerNextBox(line.value, line.argument);
      state.answer_line = line.number;
      break;
    case ScriptAction::kSnapshot:
      if (!SaveWindowPicture(FrameWindow(), line.argument)) Fail(line, "the picture cannot be saved");
      break;
  }
}

// The line whose answer no box took; checked once the line after it has
// had its effect.
void CheckAnswerTaken() {
  PlayerState& state = State();
  if (!state.answer_due) return;
  const int line_number = state.answer_line;
  state.answer_due = false;
  state.answer_line = 0;
  if (!NextBoxAnswerWaiting()) return;
  for (const ScriptLine& line : state.lines)
    if (line.number == line_number) Fail(line, "no message box or dialog came up to take the answer");
}

}  // namespace

void StartInputScript(std::vector<ScriptLine> lines, bool headless, std::function<void(const std::string&)> fail) {
  PlayerState& state = State();
  state = PlayerState{};
  state.lines = std::move(lines);
  state.headless = headless;
  state.fail = std::move(fail);
  // A modal dialog of a headless run (INPUT's) takes the lines that type
  // and press keys while it waits, as a user's dialog would.
  SetDialogScriptInput({[] {
                          const PlayerState& now = State();
                          if (!now.fail || !now.headless || now.next >= now.lines.size() || now.wait_until ||
                              now.drag_release)
                            return false;
                          const ScriptAction action = now.lines[now.next].action;
                          return action == ScriptAction::kType || action == ScriptAction::kKey;
                        },
                        [] { CarryOut(State().lines[State().next++]); }});
  for (const ScriptLine& line : state.lines)
    if (line.action == ScriptAction::kSnapshot) KeepPicturesHeadless();
}

void ScriptIdleTurn() {
  PlayerState& state = State();
  if (!state.fail) return;
  // While a program runs the user's input is held back, except for FormWait.
  if (RunFlag() && FormWaitMode() == kNoFormWait) return;
  MSG queued;
  if (PeekMessage(&queued, 0, 0, 0, PM_NOREMOVE) || Waiting()) return;
  if (state.drag_release) {
    FinishDrag();
    return;
  }
  CheckAnswerTaken();
  if (state.next < state.lines.size()) {
    CarryOut(state.lines[state.next++]);
    return;
  }
  if (state.answer_line != 0) {
    for (const ScriptLine& line : state.lines)
      if (line.number == state.answer_line) Fail(line, "no line follows to bring up a box for the answer");
    return;
  }
  if (state.headless && FormWaitMode() != kNoFormWait) {
    state.fail("FormWait waits for input, and no script line is left to give it");
  }
}

bool InputScriptFinished() {
  const PlayerState& state = State();
  return state.next >= state.lines.size() && !state.wait_until && !state.answer_due && state.answer_line == 0 &&
         !state.drag_release;
}

}  // namespace mvn

// Input scripts (MvnRun --script FILE): what a user would do, one action a
// line, so that an application can be driven without a person.
//
//   click FORM ITEM [X Y]     press and release the left button on item ITEM
//                             of Form FORM (in its middle, or at pixel X, Y)
//   dblclick FORM ITEM [X Y]  the same as a double click
//   click sheet N cell ROW COLUMN
//                             on a cell of Sheet N in the workspace (ROW as
//                             its row header shows it, COLUMN counted from
//                             1), in the first pane that shows it whole
//   click board N family NAME on the first cell of the family NAME of
//                             Board N in the workspace (both also with
//                             dblclick)
//   drag FORM ITEM X1 Y1 X2 Y2
//                             press on the item at pixel X1, Y1, move to
//                             X2, Y2 (of the item; it may lie outside it)
//                             and release there
//   type TEXT                 type the rest of the line (without surrounding
//                             double quotes, if it has them) into the item
//                             with the focus
//   key NAME                  press a key: Enter, Esc, Tab, Space, Backspace,
//                             Delete, Home, End, PageUp, PageDown, Up, Down,
//                             Left, Right, F1..F12, a letter or digit, each
//                             with any of the prefixes Shift+ and Ctrl+
//   menu PATH                 choose an item of the frame's menu bar by the
//                             texts along its path ("File/Print"; "&" and
//                             what follows a tab are left out)
//   wait MS                   let the runtime run MS milliseconds (0..600000)
//   wait idle                 wait until the runtime is idle (every line
//                             waits for that anyway)
//   answer ANSWER [TEXT]      the answer for the message box or dialog that
//                             the next line brings up: a number, or OK,
//                             CANCEL, ABORT, RETRY, IGNORE, YES, NO; a
//                             dialog takes TEXT into its first edit field
//   snapshot FILE             save the frame window as drawn, as a PNG file
//
// Words are separated by blanks; command words and key names are compared
// without regard to case; empty lines and lines starting with '#' are
// skipped. The file is bounded as an answers file is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mvn {

enum class ScriptAction { kClick, kDoubleClick, kDrag, kType, kKey, kMenu, kWait, kWaitIdle, kAnswer, kSnapshot };

// What a click is on: an item of a Form, a Sheet's cell or a Board's family.
enum class ClickOn { kFormItem, kSheetCell, kBoardFamily };

struct ScriptLine {
  int number = 0;     // line number in the file, from 1
  std::string text;   // the line as written, for messages
  ScriptAction action = ScriptAction::kWaitIdle;
  ClickOn target = ClickOn::kFormItem;
  int form = 0;       // click: Form number and item ID, or the Sheet's or
  int item = 0;       // Board's number
  int row = 0;        // a Sheet's cell, from 1
  int column = 0;
  std::string family;  // a Board's family
  bool at_point = false;
  int x = 0;
  int y = 0;
  int to_x = 0;  // drag: where the release is
  int to_y = 0;
  int value = 0;      // wait: milliseconds; answer: the answer
  std::string argument;  // type: text; key: name; menu: path; snapshot: file;
                         // answer: the dialog's edit text
};

// The lines of a script's text; false with `error` naming the line and
// what is wrong with it.
bool ParseInputScript(std::string_view text, std::vector<ScriptLine>& lines, std::string& error);
bool ReadInputScript(const std::string& path, std::vector<ScriptLine>& lines, std::string& error);

}  // namespace mvn

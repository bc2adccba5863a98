// Log windows: the "MvLog" class (procedure EDITSRV), a tool window in the
// workspace whose text area is a multi-line edit control inset in its client
// area. The Print Log (number -1) and the Error Log (number -2) are Logs
// that the user's close hides and empties instead of destroying.
//
// Text is Windows-1252 bytes with CR LF line ends; lengths count a line end
// as two characters. A Log's text area sets no limit of its own beyond the
// largest an edit control holds, so a Log is "full" only when the text area
// refuses to grow; AppendLogText reports how much it grew.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace mvn {

inline constexpr const char* kLogClass = "MvLog";
inline constexpr int kPrintLogNumber = -1;
inline constexpr int kErrorLogNumber = -2;
// The default tab width, in dialog units.
inline constexpr WORD kDefaultLogTabWidth = 16;
// Style of LogNew without rsStyle and of the predefined Logs:
// _Close + _Size + _Title + _Minimize.
inline constexpr WORD kDefaultLogStyle = 29;

LRESULT EDITSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers "MvLog" and the standard controls it uses (once).
void RegisterLogClass(HINSTANCE instance);

// Creates a hidden top-level Log in the workspace (an MDI child of `client`)
// with the tool number, title and rsStyle (0..127); 0 when it cannot be made.
HWND CreateLogWindow(HWND client, int number, std::string_view title, WORD style);

// Creates a Log as an item of a Form (hidden, a child window with a thin
// border and the tool number as child ID); 0 when it cannot be made.
HWND CreateLogInForm(HWND form, int number, std::string_view title);

bool IsLogWindow(HWND hwnd);
// The Log's tool number (0 when hwnd is no Log).
int LogNumber(HWND log);
// The top-level Log with that number in the workspace, or 0.
HWND FindLog(HWND client, int number);
// The Log's text area (its first child window).
HWND LogTextArea(HWND log);

// Appends at the end of the text, puts the caret after it and scrolls it
// into view; returns how many characters the text grew by (less than the
// text's length when the Log is full).
std::size_t AppendLogText(HWND log, std::string_view text);
// Empties the text and puts the caret at the start.
void ClearLogText(HWND log);
// Empties the Log and sets its tab stops back to every 16 and its font to
// the default font (RESET).
void ResetLogContents(HWND log);
// The Log's font, one reference of the font table held while it is in use.
void SetLogFont(HWND log, HFONT font);
// The Log's tab width in dialog units, applied to its text area.
void SetLogTabWidth(HWND log, WORD units);
// Puts a predefined Log that is not positioned, minimized or maximized in
// its default place; other Logs stay where they are.
void PlacePredefinedLog(HWND log);
std::string LogText(HWND log);
std::size_t LogTextLength(HWND log);
// The selection of the Log's text area (start == end: the caret), and
// setting it.
struct LogRange {
  std::size_t start = 0;
  std::size_t end = 0;
};
LogRange LogSelection(HWND log);
void SelectLogText(HWND log, std::size_t start, std::size_t end);
// Scrolls the end of the text into view (the caret goes there).
void ShowLogEnd(HWND log);
// Restores the Log if minimized, shows it (a predefined Log that was not
// positioned takes its default place first), activates it in the workspace
// and scrolls its end into view.
void BringLogForward(HWND log);

}  // namespace mvn

/*
 * Builds the Find, Replace and confirmation dialogs in code and carries out searching and
 * replacing in a Log's text. FindProc serves both the Find and the Replace dialog, filling them
 * from SharedFindSettings and writing the choices back when the dialog is accepted, so Find Again
 * and later dialogs start from the last choices. FindInLog, FindAgainInLog and ReplaceInLog run a
 * dialog, then SearchAndSelect looks for the decoded search text between two positions and selects
 * the match; replacing writes over that selection with EM_REPLACESEL.
 */
#include "tools/log/log_find_dialogs.h"

#include <string>

#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "tools/log/log_edit_commands.h"
#include "tools/log/log_search.h"
#include "tools/log/log_window.h"

namespace mvn {
namespace {

// Control numbers of the Find, Replace and "Replace selection?" dialogs.
enum Control : int {
  // The three scope buttons keep consecutive numbers in this order: FindProc turns the scope into
  // a button number and back by subtraction from kEntireText.
  kFindText = 14,
  kEntireText = 20,
  kFromCaret = 21,
  kWithinSelection = 22,
  kCaseSensitive = 25,
  kByWord = 26,
  kConfirmEach = 28,
  kReplaceText = 35,
  kReplaceAll = 36,
};

DialogItem Item(int id, const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy) {
  return DialogItem{id, cls, text, style, x, y, cx, cy};
}

// The parts the Find and Replace dialogs share: the scope and the criteria,
// placed from `top` down.
void AddScopeAndCriteria(DialogTemplate& tpl, int top) {
  const DWORD radio = DWORD{BS_AUTORADIOBUTTON};
  const DWORD check = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
  tpl.items.push_back(Item(-1, "BUTTON", "Find", BS_GROUPBOX, 6, top, 104, 48));
  tpl.items.push_back(Item(kEntireText, "BUTTON", "entire file", radio | WS_GROUP | WS_TABSTOP, 12, top + 10, 94, 10));
  tpl.items.push_back(Item(kFromCaret, "BUTTON", "from insertion point", radio, 12, top + 22, 94, 10));
  tpl.items.push_back(Item(kWithinSelection, "BUTTON", "within current selection", radio, 12, top + 34, 94, 10));
  tpl.items.push_back(Item(-1, "BUTTON", "Find criteria", DWORD{BS_GROUPBOX} | WS_GROUP, 116, top, 84, 48));
  tpl.items.push_back(Item(kCaseSensitive, "BUTTON", "case sensitive", check, 122, top + 10, 74, 10));
  tpl.items.push_back(Item(kByWord, "BUTTON", "by word", check, 122, top + 22, 74, 10));
}

DialogTemplate FindTemplate() {
  DialogTemplate tpl;
  tpl.caption = "Find";
  tpl.cx = 264;
  tpl.cy = 76;
  tpl.items = {Item(-1, "STATIC", "Find:", SS_LEFT, 6, 8, 30, 10),
               Item(kFindText, "EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 38, 6, 162, 12)};
  AddScopeAndCriteria(tpl, 24);
  // WS_GROUP ends the criteria group before the buttons; Find is the default push button, so Enter
  // ends the dialog with IDOK.
  tpl.items.push_back(Item(IDOK, "BUTTON", "Find", WS_TABSTOP | WS_GROUP | DWORD{BS_DEFPUSHBUTTON}, 208, 6, 50, 14));
  tpl.items.push_back(Item(IDCANCEL, "BUTTON", "Cancel", WS_TABSTOP, 208, 24, 50, 14));
  return tpl;
}

DialogTemplate ReplaceTemplate() {
  DialogTemplate tpl;
  tpl.caption = "Replace";
  tpl.cx = 264;
  tpl.cy = 106;
  tpl.items = {Item(-1, "STATIC", "Find:", SS_LEFT, 6, 8, 30, 10),
               Item(kFindText, "EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 38, 6, 162, 12),
               Item(-1, "STATIC", "Replace:", SS_LEFT, 6, 24, 30, 10),
               Item(kReplaceText, "EDIT", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 38, 22, 162, 12)};
  AddScopeAndCriteria(tpl, 40);
  tpl.items.push_back(Item(kConfirmEach, "BUTTON", "Confirm each replace",
                           DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP | WS_GROUP, 12, 92, 120, 10));
  tpl.items.push_back(Item(IDOK, "BUTTON", "Replace Next", WS_TABSTOP | WS_GROUP | DWORD{BS_DEFPUSHBUTTON}, 208, 6, 50, 14));
  // Replace All ends the dialog with its own id, which ReplaceInLog tells apart from IDOK.
  tpl.items.push_back(Item(kReplaceAll, "BUTTON", "Replace All", WS_TABSTOP, 208, 24, 50, 14));
  tpl.items.push_back(Item(IDCANCEL, "BUTTON", "Cancel", WS_TABSTOP, 208, 42, 50, 14));
  return tpl;
}

DialogTemplate ConfirmTemplate() {
  DialogTemplate tpl;
  tpl.caption = "Replace selection?";
  tpl.cx = 150;
  tpl.cy = 26;
  tpl.items = {Item(IDYES, "BUTTON", "&Yes", WS_TABSTOP | DWORD{BS_DEFPUSHBUTTON}, 6, 6, 42, 14),
               Item(IDNO, "BUTTON", "&No", WS_TABSTOP, 54, 6, 42, 14),
               Item(IDCANCEL, "BUTTON", "&Cancel", WS_TABSTOP, 102, 6, 42, 14)};
  return tpl;
}

std::string ItemText(HWND dialog, int id) {
  // Room for kMaxFindText characters and the terminator, the limit the edit fields are given in
  // WM_INITDIALOG.
  char text[kMaxFindText + 1] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

BOOL FindProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  FindSettings& settings = SharedFindSettings();
  switch (msg) {
    case WM_INITDIALOG:
      for (int id : {kFindText, kReplaceText}) SendDlgItemMessage(dialog, id, EM_LIMITTEXT, kMaxFindText, 0);
      SetDlgItemText(dialog, kFindText, settings.find.c_str());
      SetDlgItemText(dialog, kReplaceText, settings.replace.c_str());
      // The scope is kept as kEntireText minus the button number: from the insertion point is 20 -
      // 21 = -1, and its button is found again as 20 - (-1) = 21.
      CheckRadioButton(dialog, kEntireText, kWithinSelection, kEntireText - static_cast<int>(settings.scope));
      CheckDlgButton(dialog, kCaseSensitive, settings.case_sensitive);
      CheckDlgButton(dialog, kByWord, settings.by_word);
      CheckDlgButton(dialog, kConfirmEach, settings.confirm);
      SendDlgItemMessage(dialog, kFindText, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dialog, kFindText));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // The scope changes at once, even when the dialog is then cancelled.
        case kEntireText: case kFromCaret: case kWithinSelection:
          settings.scope = static_cast<FindScope>(kEntireText - LOWORD(wParam));
          return TRUE;
        case IDOK: case kReplaceAll:
          settings.find = ItemText(dialog, kFindText);
          // Only the Replace dialog has the replace field and the Confirm box, so Find keeps the
          // earlier replace settings.
          if (GetDlgItem(dialog, kReplaceText)) settings.replace = ItemText(dialog, kReplaceText);
          settings.case_sensitive = IsDlgButtonChecked(dialog, kCaseSensitive) != 0;
          settings.by_word = IsDlgButtonChecked(dialog, kByWord) != 0;
          if (GetDlgItem(dialog, kConfirmEach)) settings.confirm = IsDlgButtonChecked(dialog, kConfirmEach) != 0;
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

BOOL ConfirmProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;  // the focus goes to Yes
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// Selects the first match from `start` to `end` with the shared settings;
// beeps when there is none (if asked). The match's length, or nothing.
std::optional<std::size_t> SearchAndSelect(HWND log, std::size_t start, std::size_t end, bool beep) {
  const FindSettings& settings = SharedFindSettings();
  const std::string pattern = DecodeFindText(settings.find);
  const std::string text = LogText(log);
  // On a match the selection covers the pattern's length, so Find Again, which starts at the
  // selection's end, goes past it.
  const auto found = FindInText(text, pattern, start, end, settings.case_sensitive, settings.by_word);
  if (!found) {
    if (beep) MessageBeep(0);
    return std::nullopt;
  }
  SelectLogText(log, *found, *found + pattern.size());
  return pattern.size();
}

std::size_t ScopeStart(HWND log) {
  const LogRange s = LogSelection(log);
  // With the caret scope the search starts after the selection, so a selected match is not found
  // again; the selection scope starts at its start, the entire text at 0.
  switch (SharedFindSettings().scope) {
    case FindScope::kFromCaret: return s.end;
    case FindScope::kSelection: return s.start;
    default: return 0;
  }
}

void ReplaceSelection(HWND log, const std::string& replacement) {
  // EM_REPLACESEL writes over the current selection, which SearchAndSelect has just set to the
  // match.
  SendMessage(LogTextArea(log), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(replacement.c_str()));
}

// Replace All: from the first match on, each match is replaced (or, with
// confirmation, offered) and the search goes on after the replacement, so
// replaced text is never searched again. `end` moves with the changes.
void ReplaceAll(HWND log, std::size_t start, std::size_t& end) {
  const FindSettings& settings = SharedFindSettings();
  const std::string replacement = DecodeFindText(settings.replace);
  std::size_t from = start;
  while (const auto length = SearchAndSelect(log, from, end, false)) {
    const LogRange match = LogSelection(log);
    if (settings.confirm) {
      const int answer = RunLogDialog(ConfirmTemplate(), ConfirmProc);
      // Cancel stops, keeping the replacements already made; No leaves the match and searches on
      // after it.
      if (answer == IDCANCEL) return;
      if (answer == IDNO) {
        from = match.end;
        continue;
      }
    }
    ReplaceSelection(log, replacement);
    // For "aXa" with end 3, finding "a" and replacing with "bb": the match at 0 is replaced, end
    // becomes 3 + 2 - 1 = 4 and the search resumes at 2, finds the a at 3, and ends with end and
    // from both 5.
    end = end + replacement.size() - *length;
    from = match.start + replacement.size();
  }
}

}  // namespace

void FindInLog(HWND log) {
  if (RunLogDialog(FindTemplate(), FindProc) != IDOK) return;
  SearchAndSelect(log, ScopeStart(log), LogTextLength(log), true);
}

void FindAgainInLog(HWND log) {
  // Find Again ignores the scope and searches from the selection's end to the end of the text.
  SearchAndSelect(log, LogSelection(log).end, LogTextLength(log), true);
}

void ReplaceInLog(HWND log) {
  const int chosen = RunLogDialog(ReplaceTemplate(), FindProc);
  if (chosen != IDOK && chosen != kReplaceAll) return;
  const FindSettings& settings = SharedFindSettings();
  const bool within = settings.scope == FindScope::kSelection;
  const LogRange before = LogSelection(log);
  const std::size_t start = ScopeStart(log);
  // Within a selection the search ends at the selection's end; otherwise at the end of the text.
  std::size_t end = within ? before.end : LogTextLength(log);
  // The first match is selected here, with a beep when there is none, before either kind of
  // replace; Replace All then finds it again from the same start.
  const auto length = SearchAndSelect(log, start, end, true);
  if (!length) return;
  if (chosen == kReplaceAll) {
    ReplaceAll(log, start, end);
  } else {
    const std::string replacement = DecodeFindText(settings.replace);
    ReplaceSelection(log, replacement);
    // Replace Next replaces only the selected match and moves the end by the change in length, as
    // ReplaceAll does.
    end = end + replacement.size() - *length;
  }
  // Within a selection the changed range stays selected.
  if (within) SelectLogText(log, before.start, end);
}

}  // namespace mvn

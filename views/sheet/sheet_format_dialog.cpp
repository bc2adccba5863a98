/*
 * Opens a modal dialog in which the user picks a listed format or types one for a single sheet
 * column, then applies it. ChooseColumnFormat checks the column, points the file-scoped g_choice
 * at a local FormatChoice for as long as DialogBox runs, and clears it afterwards; the dialog
 * procedure reads the column only through that pointer. On WM_INITDIALOG the combo box is filled
 * with the format list for the variable's type, the column's current format is selected, and a
 * sample is drawn. Each combo notification redraws the sample. OK passes the typed text to
 * AddFormat and, on success, stores the returned number in both the column and its variable and
 * repaints the sheet.
 */
#include "views/sheet/sheet_format_dialog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "library/format_lists.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_window.h"
#include "views/sheet/sheet_columns.h"

namespace mvn {
namespace {

// Message number handed to WarningBox when Accept rejects the text.
enum Message : int { kInvalidFormat = 1760 };
enum ItemId : int { kFormatsId = 101, kSampleId = 102 };

// Text longer than this is rejected in Accept before AddFormat is ever called.
constexpr int kTypedFormatLimit = 255;

// The sheet and column index being edited; it lives on ChooseColumnFormat's stack while DialogBox
// runs.
struct FormatChoice {
  SheetRecord* sheet = nullptr;
  int column = 0;
};

// The column whose format the open dialog chooses (the dialog is modal).
FormatChoice* g_choice = nullptr;

// No bounds check; callers rely on ChooseColumnFormat having already checked that the column is in
// range.
SheetColumn& ColumnOf(const FormatChoice& choice) {
  return choice.sheet->columns[static_cast<std::size_t>(choice.column)];
}

std::string ComboText(HWND dialog) { return WindowTextOf(GetDlgItem(dialog, kFormatsId)); }

// The entry just chosen from the list (its edit field may not show it yet).
std::string ChosenEntry(HWND dialog) {
  const HWND combo = GetDlgItem(dialog, kFormatsId);
  const LRESULT selected = SendMessage(combo, CB_GETCURSEL, 0, 0);
  // With no selection (CB_GETCURSEL below 0) or a failed length query, the text is read from the
  // edit field instead.
  const LRESULT length = selected < 0 ? -1 : SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length < 0) return ComboText(dialog);
  // One extra byte for the terminator that CB_GETLBTEXT writes; it is cut off again by the resize.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The variable's first valid element formatted as a cell is, with the
// current choice.
void ShowSample(HWND dialog, const FormatChoice& choice, const std::string& format) {
  SheetColumn& column = ColumnOf(choice);
  const Value* variable = LiveVariable(column);
  std::string sample;
  // The sample uses the variable's first valid row; with no live variable, or when FormatCell
  // yields nothing, the label reads just "Sample: ".
  if (variable) sample = FormatCell(variable, FirstValidRow(variable), format).value_or("");
  SetDlgItemText(dialog, kSampleId, ("Sample: " + sample).c_str());
}

bool Accept(HWND dialog, FormatChoice& choice) {
  SheetColumn& column = ColumnOf(choice);
  Value* variable = LiveVariable(column);
  const std::string text = ComboText(dialog);
  // A dead variable, empty text or over-long text skips AddFormat and yields -1, which takes the
  // warning path below.
  const bool usable = variable && !text.empty() && static_cast<int>(text.size()) <= kTypedFormatLimit;
  const int number = usable ? AddFormat(variable->type, text) : -1;
  if (number < 0) {
    // What AddFormat found wrong is in the Error Log; no program runs.
    ClearErrorState();
    WarningBox(kInvalidFormat);
    // Returning false keeps the dialog open so the user can correct the text.
    return false;
  }
  // The number is stored on both the column and its variable, and the whole sheet window is then
  // invalidated so every cell repaints in the new format.
  column.format = number;
  SetValueFormatNumber(variable, number);
  InvalidateRect(choice.sheet->window, nullptr, FALSE);
  return true;
}

BOOL FormatDialogProcedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_INITDIALOG and WM_COMMAND arrive only inside DialogBox, after ChooseColumnFormat has set
  // g_choice.
  FormatChoice* choice = g_choice;
  switch (msg) {
    case WM_INITDIALOG: {
      const Value* variable = ColumnOf(*choice).variable;
      const HWND combo = GetDlgItem(dialog, kFormatsId);
      std::array<char, kListedFormatLimit> entry{};
      // Entries are numbered from 1 and read until FormatListEntry returns a negative value, so
      // list index k-1 holds entry k.
      for (int k = 1; FormatListEntry(variable->type, k, entry.data(), static_cast<int>(entry.size())) >= 0; ++k) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.data()));
      }
      const int format = ColumnOf(*choice).format;
      // Format 3 selects index 2; a format of 0 or less selects the first entry.
      SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(format > 0 ? format - 1 : 0), 0);
      ShowSample(dialog, *choice, ChosenEntry(dialog));
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // The dialog closes only when Accept succeeds.
          if (Accept(dialog, *choice)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kFormatsId:
          ShowSample(dialog, *choice,
                     HIWORD(static_cast<std::uintptr_t>(lParam)) == CBN_SELCHANGE ? ChosenEntry(dialog) : ComboText(dialog));
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// CBS_DROPDOWN gives an editable field above the list, so the user can type a format that is not
// listed; the height of 60 includes the dropped list.
DialogTemplate FormatTemplate() {
  DialogTemplate tpl;
  tpl.caption = "Column format";
  tpl.cx = 200;
  tpl.cy = 90;
  tpl.items = {
      {kFormatsId, "COMBOBOX", "", DWORD{CBS_DROPDOWN} | WS_TABSTOP | WS_VSCROLL, 8, 8, 184, 60},
      {kSampleId, "STATIC", "Sample:", DWORD{SS_LEFT} | SS_NOPREFIX, 8, 28, 184, 10},
      {IDOK, "BUTTON", "OK", DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 48, 68, 44, 14},
      {IDCANCEL, "BUTTON", "Cancel", DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 108, 68, 44, 14},
  };
  return tpl;
}

}  // namespace

void ChooseColumnFormat(SheetRecord& sheet, int column) {
  if (column < 0 || column >= static_cast<int>(sheet.columns.size()) || !LiveVariable(sheet.columns[static_cast<std::size_t>(column)])) {
    MessageBeep(0);
    return;
  }
  FormatChoice choice{&sheet, column};
  // g_choice points at a local, so it is reset once the modal DialogBox returns.
  g_choice = &choice;
  DialogBox(0, FormatTemplate(), sheet.window, FormatDialogProcedure);
  g_choice = nullptr;
}

}  // namespace mvn

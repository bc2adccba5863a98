// Standard controls: the "EDIT" class (and the other standard classes as they
// are added), their styles, messages and notifications.
//
// Controls are windows whose widget is a Qt control (an adapter): they answer
// the Windows control messages and report to their parent with WM_COMMAND in
// the Win16 packing: wParam is the control's child id, LOWORD(lParam) the
// control's window and HIWORD(lParam) the notification code.
//
// Edit controls keep their text as Windows-1252 bytes; every offset they take
// or give counts a line end as two characters (CR LF). Selection offsets are
// passed whole (not packed into 16-bit halves) so that texts may pass 64K:
// EM_SETSEL takes the start in wParam and the end in lParam; EM_GETSEL stores
// start and end through the DWORD pointers in wParam and lParam (either may be
// 0) and returns MAKELONG(start, end) cut to 16 bits each.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

// Registers the standard control classes ("EDIT", "LISTBOX", "COMBOBOX",
// "SCROLLBAR", "BUTTON", "STATIC" and "MDICLIENT"; once, later calls do
// nothing).
void RegisterStandardControls();

// The text area of Logs: answers every edit control message like a
// multi-line "EDIT" control, but keeps its text in a store of its own and
// lays out only what is in view, so that Logs of millions of lines that
// nobody looks at cost little more than their text.
constexpr char kLogTextClass[] = "MvLogText";

// Sends WM_COMMAND with `code` from a control to its parent.
void NotifyParentCommand(HWND control, WORD code);

// Colours: whenever a control is to be redrawn it asks its parent with
// WM_CTLCOLOR (wParam a DC, LOWORD(lParam) the control); a parent that
// answers with a brush gives the control that background and the DC's text
// colour, one that answers 0 leaves the control its own colours.

// Edit control styles.
enum : DWORD {
  ES_LEFT = 0x0000, ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_MULTILINE = 0x0004,
  ES_UPPERCASE = 0x0008, ES_LOWERCASE = 0x0010, ES_PASSWORD = 0x0020, ES_AUTOVSCROLL = 0x0040,
  ES_AUTOHSCROLL = 0x0080, ES_NOHIDESEL = 0x0100, ES_READONLY = 0x0800, ES_WANTRETURN = 0x1000,
};

// Edit control messages.
enum : UINT {
  EM_GETSEL = WM_USER + 0, EM_SETSEL = WM_USER + 1, EM_LINESCROLL = WM_USER + 6,
  EM_GETMODIFY = WM_USER + 8, EM_SETMODIFY = WM_USER + 9, EM_GETLINECOUNT = WM_USER + 10,
  EM_LINEINDEX = WM_USER + 11, EM_LINELENGTH = WM_USER + 17, EM_REPLACESEL = WM_USER + 18,
  EM_GETLINE = WM_USER + 20, EM_LIMITTEXT = WM_USER + 21, EM_CANUNDO = WM_USER + 22,
  EM_UNDO = WM_USER + 23, EM_LINEFROMCHAR = WM_USER + 25, EM_SETTABSTOPS = WM_USER + 27,
  EM_EMPTYUNDOBUFFER = WM_USER + 29, EM_GETFIRSTVISIBLELINE = WM_USER + 30,
  EM_SETREADONLY = WM_USER + 31,
};

// Edit control notifications.
enum : WORD {
  EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400,
  EN_ERRSPACE = 0x0500, EN_MAXTEXT = 0x0501, EN_HSCROLL = 0x0601, EN_VSCROLL = 0x0602,
};

// The text limit an edit control starts with, and the largest one
// (EM_LIMITTEXT with 0). The limit bounds what typing, pasting and
// EM_REPLACESEL may add; WM_SETTEXT is not limited.
constexpr DWORD kEditDefaultLimit = 30000;
constexpr DWORD kEditMaximumLimit = 0x7FFFFFFE;

// List box styles, messages, results and notifications. Items are
// Windows-1252 strings; LBS_SORT keeps them in order without regard to case.
// Only the user's changes of the selection are notified (with LBS_NOTIFY).
enum : DWORD { LBS_NOTIFY = 0x0001, LBS_SORT = 0x0002 };
enum : UINT {
  LB_ADDSTRING = WM_USER + 1, LB_INSERTSTRING = WM_USER + 2, LB_DELETESTRING = WM_USER + 3,
  LB_RESETCONTENT = WM_USER + 5, LB_SETCURSEL = WM_USER + 7, LB_GETCURSEL = WM_USER + 9,
  LB_GETTEXT = WM_USER + 10, LB_GETTEXTLEN = WM_USER + 11, LB_GETCOUNT = WM_USER + 12,
};
constexpr LRESULT LB_ERR = -1;
enum : WORD { LBN_SELCHANGE = 1, LBN_DBLCLK = 2 };

// Combo boxes: CBS_SIMPLE and CBS_DROPDOWN have an edit field (their window
// text is its text), CBS_DROPDOWNLIST only the list. Items work as in a
// list box (CBS_SORT keeps them in order); the user's changes of the
// selection are notified with CBN_SELCHANGE, a list dropping down with
// CBN_DROPDOWN. The simple kind shows its list on demand, as the drop-down
// kind does.
enum : DWORD { CBS_SIMPLE = 0x0001, CBS_DROPDOWN = 0x0002, CBS_DROPDOWNLIST = 0x0003, CBS_SORT = 0x0100 };
enum : UINT {
  CB_ADDSTRING = WM_USER + 3, CB_DELETESTRING = WM_USER + 4, CB_GETCOUNT = WM_USER + 6,
  CB_GETCURSEL = WM_USER + 7, CB_GETLBTEXT = WM_USER + 8, CB_GETLBTEXTLEN = WM_USER + 9,
  CB_INSERTSTRING = WM_USER + 10, CB_RESETCONTENT = WM_USER + 11, CB_SETCURSEL = WM_USER + 14,
  CB_SHOWDROPDOWN = WM_USER + 15, CB_GETDROPPEDSTATE = WM_USER + 23,
};
constexpr LRESULT CB_ERR = -1;
// CBN_DROPDOWN: the list has just dropped down (the parent may close it
// again with CB_SHOWDROPDOWN).
enum : WORD { CBN_SELCHANGE = 1, CBN_DROPDOWN = 7 };

// Scroll bars: SBS_HORZ or SBS_VERT. A scroll bar does not move by itself:
// it reports what the user did to its parent with WM_HSCROLL or WM_VSCROLL
// (wParam the SB_ code, LOWORD(lParam) the position of SB_THUMBTRACK and
// SB_THUMBPOSITION, HIWORD(lParam) the scroll bar), SB_ENDSCROLL when the
// mouse is released, and the parent sets the position.
enum : DWORD { SBS_HORZ = 0x0000, SBS_VERT = 0x0001 };
enum : UINT { SBM_SETPOS = 0x00E0, SBM_GETPOS = 0x00E1, SBM_SETRANGE = 0x00E2 };
enum : WORD {
  SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5,
  SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8,
};

// Push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON): a click notifies
// BN_CLICKED; BM_SETSTYLE switches between the two styles. Check boxes
// (BS_CHECKBOX, BS_AUTOCHECKBOX) and option buttons (BS_RADIOBUTTON,
// BS_AUTORADIOBUTTON) answer BM_GETCHECK and BM_SETCHECK; the automatic kinds
// change their state when clicked, an automatic option button unchecking
// the others of its group (the siblings from one with WS_GROUP to the
// next). A group box (BS_GROUPBOX) is a frame with its text as title.
enum : UINT { BM_GETCHECK = WM_USER + 0, BM_SETCHECK = WM_USER + 1, BM_SETSTYLE = WM_USER + 4 };
enum : WORD { BN_CLICKED = 0 };

// Static text: SS_LEFT, SS_CENTER or SS_RIGHT; "&" marks a mnemonic ("&&" an
// ampersand) unless SS_NOPREFIX.
enum : DWORD { SS_LEFT = 0x0000, SS_CENTER = 0x0001, SS_RIGHT = 0x0002, SS_NOPREFIX = 0x0080 };

// The text a static control shows for its window text: mnemonic marks
// removed ("&&" becomes "&").
std::string StaticDisplayText(std::string_view text);

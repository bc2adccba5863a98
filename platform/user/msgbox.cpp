// Message boxes and the beep.
#include <QApplication>
#include <algorithm>
#include <unordered_map>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/host/application.h"
#include "platform/user/dialog_runner.h"
#include "platform/user/msgbox.h"
#include "platform/user/msgbox_log.h"
#include "platform/user/system_icon.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "platform/user/window_record.h"

namespace {

// Counted even in a headless run, where no sound is made.
int g_beeps = 0;
constexpr int kBoxMargin = 16;
constexpr int kIconSide = 32;

// Owned by MessageBox on its stack. The box reads it through OpenBoxes only while RunDialog is
// running.
struct BoxContent {
  std::string text;
  std::vector<int> ids;
  RECT textRect;
  HICON icon = 0;  // drawn at the top left, the text beside it
};

// Maps each open box to its content. The entry is filled at WM_INITDIALOG and removed at
// WM_DESTROY.
std::unordered_map<HWND, const BoxContent*>& OpenBoxes() {
  static std::unordered_map<HWND, const BoxContent*> boxes;
  return boxes;
}

std::vector<int> ButtonIds(UINT type) {
  // MB_OK and any type not listed get a single OK button.
  switch (type) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

const char* ButtonText(int id) {
  switch (id) {
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "OK";
  }
}

BOOL BoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // The content pointer arrives as the dialog's creation parameter from ShowBox.
      OpenBoxes()[box] = reinterpret_cast<const BoxContent*>(lParam);
      return TRUE;
    case WM_DESTROY:
      OpenBoxes().erase(box);
      return FALSE;
    case WM_PAINT: {
      auto it = OpenBoxes().find(box);
      if (it == OpenBoxes().end()) return FALSE;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(box, &ps);
      RECT r = it->second->textRect;
      if (it->second->icon) DrawIcon(dc, kBoxMargin, kBoxMargin, it->second->icon);
      SetBkMode(dc, TRANSPARENT);
      DrawText(dc, it->second->text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
      EndPaint(box, &ps);
      return TRUE;
    }
    case WM_COMMAND: {
      auto it = OpenBoxes().find(box);
      if (it == OpenBoxes().end()) return FALSE;
      const std::vector<int>& ids = it->second->ids;
      const int id = LOWORD(wParam);
      // A command that names none of the box's buttons is swallowed, and the box stays open.
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        EndDialog(box, id);
      } else if (id == IDCANCEL && ids == std::vector<int>{IDOK}) {
        EndDialog(box, IDOK);  // Escape closes a box that has only OK
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The text's size when wrapped at a readable width.
RECT MeasureText(const std::string& text) {
  // The text wraps at 360 pixels. DT_CALCRECT fills in its height and the width it really needs.
  // Without a screen DC, the size stays 360 by 0.
  RECT r{0, 0, 360, 0};
  if (HDC dc = GetDC(0)) {
    DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ReleaseDC(0, dc);
  }
  return r;
}

// Task- and system-modal boxes without an owner hold back every other
// top-level window; returns the windows to enable again.
std::vector<HWND> DisableTopLevelWindows() {
  std::vector<HWND> disabled;
  for (HWND top : std::vector<HWND>(TopLevelWindows())) {
    // Only windows that were visible and enabled are recorded, so a window disabled beforehand
    // stays disabled afterwards.
    if (IsWindowVisible(top) && IsWindowEnabled(top)) {
      EnableWindow(top, FALSE);
      disabled.push_back(top);
    }
  }
  return disabled;
}

int ShowBox(HWND owner, BoxContent& content, const char* caption, UINT style, int defaultIndex) {
  constexpr int kMargin = kBoxMargin, kButtonWidth = 75, kButtonHeight = 23, kGap = 8;
  RECT text = MeasureText(content.text);
  content.icon = MessageBoxIcon(style);
  const int textLeft = content.icon ? kMargin + kIconSide + kMargin : kMargin;
  if (content.icon) text.bottom = std::max(text.bottom, kIconSide);
  const int buttons = static_cast<int>(content.ids.size());
  // The row's width: with two buttons it is 2*75 + 8 = 158.
  const int buttonRow = buttons * kButtonWidth + (buttons - 1) * kGap;
  // The wider of the text (plus its indent for the icon) and the button row, plus both margins.
  // For example, 200-pixel text beside an icon gives max(48+200, 158) + 32 = 280.
  const int width = std::max<int>(textLeft - kMargin + text.right, buttonRow) + 2 * kMargin;
  content.textRect = RECT{textLeft, kMargin, textLeft + text.right, kMargin + text.bottom};
  DialogTemplate tpl;
  tpl.caption = caption ? caption : "";
  tpl.dialogUnits = false;
  tpl.cx = width;
  // Text, a margin above and below it, the button row, and a bottom margin. With the icon, the
  // text height is at least 32.
  tpl.cy = text.bottom + 2 * kMargin + kButtonHeight + kMargin;
  // Centres the button row. In a 280-wide box, two buttons start at (280-158)/2 = 61.
  int x = (width - buttonRow) / 2;
  for (int i = 0; i < buttons; ++i) {
    const int id = content.ids[static_cast<std::size_t>(i)];
    const DWORD buttonStyle =
        DWORD{WS_TABSTOP} | (i == defaultIndex ? DWORD{BS_DEFPUSHBUTTON} : DWORD{BS_PUSHBUTTON});
    tpl.items.push_back(DialogItem{id, "BUTTON", ButtonText(id), buttonStyle, x,
                                   text.bottom + 2 * kMargin, kButtonWidth, kButtonHeight});
    x += kButtonWidth + kGap;
  }
  std::vector<HWND> held;
  // A box with an owner leaves that to the dialog runner. Only a box without an owner and with a
  // task or system mode disables the other windows.
  if (!owner && (style & MB_MODEMASK)) held = DisableTopLevelWindows();
  const int result = RunDialog(tpl, owner, BoxProc, reinterpret_cast<LPARAM>(&content),
                               MSGF_MESSAGEBOX, false);
  // Re-enabled after RunDialog has returned, in the order they were disabled.
  for (HWND h : held) EnableWindow(h, TRUE);
  return result;
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  BoxContent content{text ? text : "", ButtonIds(style & MB_TYPEMASK), RECT{}};
  // The default-button bits shifted down give a zero-based index into the buttons. An index past
  // the last button falls back to the first.
  int defaultIndex = static_cast<int>((style & MB_DEFMASK) >> 8);
  if (defaultIndex >= static_cast<int>(content.ids.size())) defaultIndex = 0;
  const int defaultId = content.ids[static_cast<std::size_t>(defaultIndex)];

  ShownBox shown;
  shown.text = content.text;
  shown.caption = caption ? caption : "";
  shown.style = style;
  for (int id : content.ids) shown.buttons.emplace_back(ButtonText(id));
  // In a headless run, or when an input script has queued an answer, no box is made. The scripted
  // answer must be one of this box's buttons, otherwise the default button answers.
  if (IsHeadless() || NextBoxAnswerWaiting()) {
    shown.answer = TakeScriptedAnswer(defaultId, content.ids);
  } else {
    shown.answer = ShowBox(owner && IsWindow(owner) ? owner : 0, content, caption, style,
                           defaultIndex);
    if (shown.answer < 0) shown.answer = 0;  // the box could not be made
  }
  // Every box is recorded, whether it was answered by a script or by a person.
  RecordShownBox(shown);
  return shown.answer;
}

BOOL MessageBeep(UINT) {
  ++g_beeps;
  if (!IsHeadless()) QApplication::beep();
  return TRUE;
}

int BeepCount() { return g_beeps; }

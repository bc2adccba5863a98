// Registration of the standard control classes and their notifications.
#include "platform/controls.h"

#include "platform/edit_widget_qt.h"
#include "platform/mdi.h"
#include "platform/message.h"
#include "platform/sys_color.h"
#include "platform/window.h"
#include "platform/window_qt.h"

LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QWidget* MakeListBoxWidget(HWND hwnd, QWidget* parent);
QWidget* MakeButtonWidget(HWND hwnd, QWidget* parent);

namespace {

// The widget factory is attached only when the class registration succeeds.
void RegisterControl(const char* name, WNDPROC proc, WidgetFactory factory) {
  WNDCLASS wc;
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  if (RegisterClass(&wc)) SetClassWidgetFactory(name, factory);
}

}  // namespace

void RegisterStandardControls() {
  // The static flag turns every call after the first into a no-op.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControl("EDIT", &EditWndProc, &MakeEditWidget);
  RegisterControl("LISTBOX", &ListBoxWndProc, &MakeListBoxWidget);
  RegisterControl("BUTTON", &ButtonWndProc, &MakeButtonWidget);
  RegisterMdiClientClass();
}

// The control ID goes in wParam, and lParam packs the control handle in its low word and the code
// in its high word. A control with no parent notifies no one.
void NotifyParentCommand(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
              MAKELPARAM(control, code));
}

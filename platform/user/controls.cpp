// Registration of the standard control classes and their notifications.
#include "platform/user/controls.h"

#include <QPalette>
#include <QWidget>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_object_qt.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/controls_qt.h"
#include "platform/user/edit_widget_qt.h"
#include "platform/user/log_text_widget_qt.h"
#include "platform/user/mdi.h"
#include "platform/user/message.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

// Window procedures and widget factories of the control classes, declared so
// RegisterStandardControls can pair each class name with them.
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QWidget* MakeScrollBarWidget(HWND hwnd, QWidget* parent);
QWidget* MakeComboBoxWidget(HWND hwnd, QWidget* parent);
LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
QWidget* MakeStaticWidget(HWND hwnd, QWidget* parent);
QWidget* MakeListBoxWidget(HWND hwnd, QWidget* parent);
QWidget* MakeButtonWidget(HWND hwnd, QWidget* parent);

namespace {

// Property under which HandleFontMessage keeps the font handle last set on a widget.
constexpr const char* kFontProperty = "mvnFont";

void RegisterControl(const char* name, WNDPROC proc, WidgetFactory factory) {
  WNDCLASS wc;
  // CS_GLOBALCLASS and the COLOR_WINDOW + 1 brush follow the Windows habit of passing a system
  // colour index plus one as the brush.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  // The widget factory is attached only when registration succeeds, so a name already registered
  // keeps its factory.
  if (RegisterClass(&wc)) SetClassWidgetFactory(name, factory);
}

}  // namespace

void RegisterStandardControls() {
  static bool registered = false;
  // The static flag makes every later call return at once.
  if (registered) return;
  registered = true;
  RegisterControl("EDIT", &EditWndProc, &MakeEditWidget);
  // The log text class uses the edit window procedure with a widget of its own.
  RegisterControl(kLogTextClass, &EditWndProc, &MakeLogTextWidget);
  RegisterControl("LISTBOX", &ListBoxWndProc, &MakeListBoxWidget);
  RegisterControl("COMBOBOX", &ComboBoxWndProc, &MakeComboBoxWidget);
  RegisterControl("SCROLLBAR", &ScrollBarWndProc, &MakeScrollBarWidget);
  RegisterControl("BUTTON", &ButtonWndProc, &MakeButtonWidget);
  RegisterControl("STATIC", &StaticWndProc, &MakeStaticWidget);
  RegisterMdiClientClass();
}

void NotifyParentCommand(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  // A control without a parent notifies nobody.
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
              MAKELPARAM(control, code));
}

void ApplyParentColors(HWND control, QWidget* widget) {
  const HWND parent = GetParent(control);
  if (!parent || !widget) return;
  // A memory DC is made only for the parent to set the text colour in while answering WM_CTLCOLOR;
  // it is deleted on every path that created it.
  HDC dc = CreateCompatibleDC(0);
  if (!dc) return;
  const auto brush = static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(control, 0)));
  LOGBRUSH fill{};
  // The background comes from the brush's LOGBRUSH colour; a brush whose description cannot be
  // read counts as no answer.
  if (brush && GetObject(brush, sizeof fill, &fill) == sizeof fill) {
    const QColor text = QColorFromColorRef(GetTextColor(dc));
    const QColor back = QColorFromColorRef(fill.lbColor);
    QPalette palette = widget->palette();
    for (auto role : {QPalette::Button, QPalette::Base, QPalette::Window}) palette.setColor(role, back);
    for (auto role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}) palette.setColor(role, text);
    // The palette is set only when it differs, so asking again with unchanged colours does not
    // restyle the widget.
    if (palette != widget->palette()) widget->setPalette(palette);
  } else if (widget->testAttribute(Qt::WA_SetPalette)) {
    widget->setPalette(QPalette());
  }
  DeleteDC(dc);
}

// Returns false for any other message so the caller goes on to DefWindowProc. WM_GETFONT gives 0
// while no font was set, because an unset property converts to 0.
bool HandleFontMessage(QWidget* widget, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!widget || (msg != WM_SETFONT && msg != WM_GETFONT)) return false;
  *result = 0;
  if (msg == WM_GETFONT) {
    *result = static_cast<LRESULT>(widget->property(kFontProperty).toUInt());
    return true;
  }
  widget->setProperty(kFontProperty, static_cast<uint>(wParam));
  FontObject* font = FontOf(static_cast<HFONT>(wParam));
  // A handle that names no known font gives the default QFont; a nonzero lParam also asks for a
  // repaint.
  widget->setFont(font ? ResolvedFont(*font).font : QFont());
  if (lParam) widget->update();
  return true;
}

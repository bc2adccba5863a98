// The "BUTTON" window class over Qt buttons: push buttons (QPushButton),
// check boxes (QCheckBox), option buttons (QRadioButton) and group boxes
// (QGroupBox).
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/user/controls.h"
#include "platform/user/controls_qt.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

namespace {

DWORD ButtonType(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F; }

bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheckBox(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }

QAbstractButton* CheckableWidget(HWND hwnd) {
  const DWORD type = ButtonType(hwnd);
  if (!IsRadio(type) && !IsCheckBox(type)) return nullptr;
  return dynamic_cast<QAbstractButton*>(WidgetOfWindow(hwnd));
}

// An automatic option button that the user chose becomes the only checked
// automatic option button of its group: the siblings from the nearest one
// at or before it with WS_GROUP up to the next with WS_GROUP.
void CheckInGroup(HWND chosen) {
  const HWND parent = GetParent(chosen);
  HWND group_start = 0;
  bool in_group = false;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (GetWindowLong(h, GWL_STYLE) & WS_GROUP) {
      if (in_group) break;
      group_start = h;
    }
    if (h == chosen) in_group = true;
  }
  for (HWND h = group_start ? group_start : GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != group_start && (GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
    if (ButtonType(h) == BS_AUTORADIOBUTTON) SendMessage(h, BM_SETCHECK, h == chosen, 0);
  }
}

void Clicked(HWND hwnd, QAbstractButton* button) {
  switch (ButtonType(hwnd)) {
    case BS_AUTORADIOBUTTON: CheckInGroup(hwnd); break;
    // Only the automatic kinds change their own state; the others leave it
    // to their parent.
    case BS_CHECKBOX: case BS_RADIOBUTTON: button->setChecked(!button->isChecked()); break;
    default: break;
  }
  NotifyParentCommand(hwnd, BN_CLICKED);
}

}  // namespace

QWidget* MakeButtonWidget(HWND hwnd, QWidget* parent) {
  const DWORD type = ButtonType(hwnd);
  if (type == BS_GROUPBOX) return new QGroupBox(parent);
  QAbstractButton* button = nullptr;
  if (IsCheckBox(type)) {
    button = new QCheckBox(parent);
  } else if (IsRadio(type)) {
    auto* radio = new QRadioButton(parent);
    radio->setAutoExclusive(false);  // groups follow WS_GROUP, not the Qt parent
    button = radio;
  } else {
    auto* push = new QPushButton(parent);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    button = push;
  }
  button->setFocusPolicy(Qt::ClickFocus);
  QObject::connect(button, &QAbstractButton::clicked, button, [hwnd, button] { Clicked(hwnd, button); });
  return button;
}

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case BM_SETSTYLE: {
      const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
      SetWindowLong(hwnd, GWL_STYLE, (style & ~DWORD{0x0F}) | (wParam & 0x0F));
      if (auto* button = dynamic_cast<QPushButton*>(WidgetOfWindow(hwnd)))
        button->setDefault((wParam & 0x0F) == BS_DEFPUSHBUTTON);
      return 0;
    }
    case BM_GETCHECK: {
      const QAbstractButton* button = CheckableWidget(hwnd);
      return button && button->isChecked() ? 1 : 0;
    }
    case BM_SETCHECK:
      if (QAbstractButton* button = CheckableWidget(hwnd)) button->setChecked(wParam != 0);
      return 0;
    default:
      break;
  }
  LRESULT result = 0;
  if (HandleFontMessage(WidgetOfWindow(hwnd), msg, wParam, lParam, &result)) return result;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

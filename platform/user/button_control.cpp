// The "BUTTON" window class (push buttons) over a QPushButton.
#include <QPushButton>

#include "platform/user/controls.h"
#include "platform/user/controls_qt.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

QWidget* MakeButtonWidget(HWND hwnd, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setFocusPolicy(Qt::ClickFocus);
  button->setDefault((GetWindowLong(hwnd, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON);
  QObject::connect(button, &QPushButton::clicked, button,
                   [hwnd] { NotifyParentCommand(hwnd, BN_CLICKED); });
  return button;
}

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == BM_SETSTYLE) {
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    SetWindowLong(hwnd, GWL_STYLE, (style & ~DWORD{0x0F}) | (wParam & 0x0F));
    if (auto* button = dynamic_cast<QPushButton*>(WidgetOfWindow(hwnd)))
      button->setDefault((wParam & 0x0F) == BS_DEFPUSHBUTTON);
    return 0;
  }
  LRESULT result = 0;
  if (HandleFontMessage(WidgetOfWindow(hwnd), msg, wParam, lParam, &result)) return result;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

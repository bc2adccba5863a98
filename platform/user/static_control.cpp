// The "STATIC" window class (text labels) over a QLabel.
#include <QLabel>

#include "platform/host/codepage_1252.h"
#include "platform/user/controls.h"
#include "platform/user/controls_qt.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

namespace {

void ShowText(HWND hwnd) {
  auto* label = dynamic_cast<QLabel*>(WidgetOfWindow(hwnd));
  if (!label) return;
  // The buffer has room for the text and its terminator. It is then cut to the count GetWindowText
  // reports.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  // Ampersand prefixes are removed unless SS_NOPREFIX is set. The text is then converted from
  // Windows-1252.
  if (!(GetWindowLong(hwnd, GWL_STYLE) & SS_NOPREFIX)) text = StaticDisplayText(text);
  label->setText(QString::fromStdU16String(Utf16From1252(text)));
}

}  // namespace

std::string StaticDisplayText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "&&" yields one '&', and a lone '&' is dropped, including one at the very end. For example,
    // "Save &As && Quit" gives "Save As & Quit".
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

QWidget* MakeStaticWidget(HWND hwnd, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Plain text, so markup characters in the window text are shown as they are.
  label->setTextFormat(Qt::PlainText);
  const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // The low four style bits choose the alignment. Any value other than SS_CENTER or SS_RIGHT
  // aligns left.
  const Qt::Alignment horizontal = (style & 0x0F) == SS_CENTER ? Qt::AlignHCenter
                                   : (style & 0x0F) == SS_RIGHT ? Qt::AlignRight
                                                                : Qt::AlignLeft;
  label->setAlignment(horizontal | Qt::AlignTop);
  return label;
}

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Font messages are handled before anything else, for every message.
  if (HandleFontMessage(WidgetOfWindow(hwnd), msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_CREATE:
      ShowText(hwnd);
      return 0;
    case WM_SETTEXT:
      // The text is stored first so that ShowText reads the new value.
      result = DefWindowProc(hwnd, msg, wParam, lParam);
      ShowText(hwnd);
      return result;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

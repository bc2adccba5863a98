/*
 * Paints the caption and group-box windows and answers their messages; each window keeps its mode,
 * alignment and font in window words. CaptionProc sends painting to Paint, keeps the font handle
 * from WM_SETFONT in a window word for Paint to select, and repaints after the text changes. Paint
 * takes its colours from the parent Form's record entry for this window, or uses black on white if
 * there is none. A group box fills with the Form's background brush when the Form has one, draws a
 * one-pixel outline, and clears a gap behind its title in the item's back colour.
 */
#include "tools/form/form_caption.h"

#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "tools/form/form_record.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

// The item's colours as the Form gives them; black on white without one.
void ItemColors(HWND hwnd, COLORREF& text, COLORREF& back, HBRUSH& brush) {
  text = RGB(0, 0, 0);
  back = RGB(255, 255, 255);
  brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // The record is found through the parent, so a window whose parent has no Form record, or that
  // is not yet an item, keeps the defaults.
  FormRecord* record = FormRecordOf(GetParent(hwnd));
  if (const FormItem* item = record ? ItemOfWindow(*record, hwnd) : nullptr) {
    text = item->text_color;
    back = item->back_color;
    if (item->brush) brush = item->brush;
  }
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  COLORREF text_color, back_color;
  HBRUSH brush;
  ItemColors(hwnd, text_color, back_color, brush);
  RECT client{};
  GetClientRect(hwnd, &client);
  const bool group = GetWindowWord(hwnd, kCaptionMode) == 1;
  // A group box lies under the items it holds, on the Form's background.
  const FormRecord* form = group ? FormRecordOf(GetParent(hwnd)) : nullptr;
  // Captions fill with the item's brush; a group box uses the Form's background only when both the
  // record and its brush exist.
  FillRect(dc, &client, form && form->background ? form->background : brush);
  const auto font = static_cast<HFONT>(GetWindowWord(hwnd, kCaptionFont));
  // A font word of 0 means no font was set, and the stock system font is used instead.
  const HGDIOBJ old_font = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SetTextColor(dc, text_color);
  SetBkMode(dc, TRANSPARENT);
  const std::string text = WindowTextOf(hwnd);
  if (group) {
    const HPEN pen = CreatePen(PS_SOLID, 1, text_color);
    const HGDIOBJ old_pen = SelectObject(dc, pen);
    const HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, tm.tmHeight / 2, client.right, client.bottom);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
    if (!text.empty()) {
      SIZE size{};
      GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
      constexpr int kTextLeft = 9;
      // The gap runs from 2 pixels before the text to 2 pixels after it and is one line high, so
      // it hides the outline's top edge behind the title.
      const RECT gap{kTextLeft - 2, 0, kTextLeft + size.cx + 2, tm.tmHeight};
      const HBRUSH back = CreateSolidBrush(back_color);
      FillRect(dc, &gap, back);
      DeleteObject(back);
      TextOut(dc, kTextLeft, 0, text.c_str(), static_cast<int>(text.size()));
    }
  } else {
    static constexpr UINT kAlign[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    const WORD align = GetWindowWord(hwnd, kCaptionAlign);
    // An alignment word above 2 falls back to left alignment.
    UINT format = kAlign[align < 3 ? align : 0] | DT_NOPREFIX;
    // Taller than one and a half lines: the words wrap.
    format |= 2 * client.bottom > 3 * tm.tmHeight ? DT_WORDBREAK : DT_SINGLELINE;
    // With a 16-pixel line, a caption 25 pixels tall (50 > 48) wraps its words, while one 24
    // pixels tall (48, not more) stays on a single line.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
  }
  SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CaptionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client area itself, so the separate erase is skipped.
      return 1;
    case WM_SETFONT:
      // Paint selects this handle and WM_GETFONT returns it; a nonzero lParam asks for an
      // immediate repaint.
      SetWindowWord(hwnd, kCaptionFont, static_cast<WORD>(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowWord(hwnd, kCaptionFont);
    case WM_SETTEXT: {
      // The default procedure stores the text first, so the repaint that follows draws the new
      // text.
      const LRESULT done = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return done;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace mvn

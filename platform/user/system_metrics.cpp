// Sizes of the window system's elements, in the proportions of the classic
// 96-dots-per-inch display.
#include "platform/user/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"

namespace {

QSize ScreenSize() {
  // Falls back to 640 x 480 when Qt reports no primary screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->size();
  return QSize(640, 480);
}

}  // namespace

int GetSystemMetrics(int index) {
  // SM_CYCAPTION and SM_CYFULLSCREEN share this value, so a 768-pixel screen reports 748 for
  // SM_CYFULLSCREEN.
  constexpr int kCaption = 20;
  switch (index) {
    case SM_CXSCREEN: return ScreenSize().width();
    case SM_CYSCREEN: return ScreenSize().height();
    case SM_CXFULLSCREEN: return ScreenSize().width();
    case SM_CYFULLSCREEN: return ScreenSize().height() - kCaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    // Scroll bar widths, arrow sizes and thumb sizes are all 17 pixels.
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 28;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 64;
    case SM_MOUSEPRESENT: return 1;
    case SM_CYKANJIWINDOW:
    case SM_DEBUG:
    case SM_SWAPBUTTON: return 0;
    // Unknown indices give 0, the same as the flags listed just above.
    default: return 0;
  }
}

LONG GetDialogBaseUnits() {
  // Uses the screen DC with the system font selected, and puts the old object back before
  // releasing the DC.
  HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  // The max keeps the width word at least 1 even when the metrics come back zero. For example,
  // width 8 and height 16 pack to 0x00100008.
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(std::max(tm.tmAveCharWidth, 1)), static_cast<WORD>(tm.tmHeight)));
}

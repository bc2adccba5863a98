// What a device context's device can do (GetDeviceCaps).
#include <QGuiApplication>
#include <QScreen>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_state_qt.h"

namespace {

// The device's size in pixels: the page for printers, the screen otherwise.
QSize DeviceSize(const DcObject& dc) {
  // A Painter target without an owner widget is a printer page, so its paint device gives the page
  // size; a widget's paint-event DC falls through to the screen size.
  if (dc.target == DcTarget::Painter && !dc.owner && dc.device)
    return QSize(dc.device->width(), dc.device->height());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->size();
  // Used only when the application has no primary screen.
  return QSize(640, 480);
}

}  // namespace

int GetDeviceCaps(HDC handle, int index) {
  const DcObject* dc = DcOf(handle);
  if (!dc) return 0;
  // Same printer test as DeviceSize: a painter DC with no owner widget.
  const bool printer = dc->target == DcTarget::Painter && !dc->owner;
  const QSize size = DeviceSize(*dc);
  switch (index) {
    case DRIVERVERSION: return 0x0300;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Millimetres from pixels and dots per inch: 1920 pixels at 96 dpi give 1920 * 254 / 960 =
    // 508.
    case HORZSIZE: return size.width() * 254 / (dc->dpi * 10);
    case VERTSIZE: return size.height() * 254 / (dc->dpi * 10);
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;  // more than a palette can list
    case NUMFONTS: return 0;
    case TEXTCAPS: return TC_SA_DOUBLE | TC_SA_INTEGER | TC_SA_CONTIN | TC_UA_ABLE | TC_SO_ABLE;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV |
             RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 10;
    case ASPECTXY: return 14;  // the diagonal of square pixels: 10 x sqrt(2)
    case LOGPIXELSX:
    case LOGPIXELSY: return dc->dpi;
    case SIZEPALETTE: return 0;
    case COLORRES: return 24;
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    // Only printer DCs report page geometry; display DCs report 0.
    case PHYSICALOFFSETY: return printer ? PrinterPageCaps(*dc, index) : 0;
    default: return 0;
  }
}

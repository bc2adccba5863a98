// The window layer's and printing's view of device contexts (Qt side).
// Only platform .cpp files include this header.
//
// A window's client area is backed by an image that its widget shows when it
// paints. Every DC on a window draws into that image: the DC of WM_PAINT
// (clipped to the update region) and GetDC outside painting alike, so drawn
// pixels can be read back (GetPixel, BitBlt from the window, scrolling) and
// nothing draws on a widget outside Qt's paint event. When a DC that drew
// on a window is released, its owner widget is asked to repaint the area.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include "platform/gdi/gdi_types.h"

// A DC on an image. The DC's device point (0, 0) is at origin in the image;
// clip (image coordinates) is where it may draw (an empty region: nowhere).
// The image must outlive the DC. When the DC is released, owner (if any) is
// updated over the drawn area, offset by where the image lies in the owner.
HDC CreateImageDC(QImage& image, QPoint origin, const QRegion& clip, QWidget* owner,
                  QPoint ownerOffset = QPoint());

// A DC on a painter the caller keeps active for the DC's lifetime: a widget's
// paint event (owner set; the DC then has the display's 96 dots per inch) or
// a printer page (owner null; device gives the resolution and page size,
// and the painter may start later: the DC draws only while it is active).
// Such a DC cannot be the source of a block transfer, and block transfers
// with raster operations that need the destination's pixels are refused.
HDC CreatePainterDC(QPainter& painter, QPaintDevice* device, QWidget* owner);

// Ends a DC made by either function: the owner widget (if any) is updated
// over what was drawn, and the DC's selections are released.
void ReleasePainterDC(HDC dc);

// How GetDC finds a window's client area. The window layer installs one
// provider at start-up; without one, GetDC on a window fails.
struct WindowSurface {
  QImage* image = nullptr;  // the window's backing image
  QPoint origin;            // where the client area's (0, 0) lies in it
  QRegion visible;          // the client area in image coordinates
  QWidget* owner = nullptr; // repainted over what GetDC drew
  QPoint ownerOffset;       // where the image's (0, 0) lies in the owner
};
using WindowSurfaceProvider = bool (*)(HWND hwnd, WindowSurface* surface);
void SetWindowSurfaceProvider(WindowSurfaceProvider provider);

// Qt forms of GDI values, for the window layer and standard controls.
QColor QColorFromColorRef(COLORREF color);
COLORREF ColorRefFromQColor(const QColor& color);
// The Qt font of a GDI font handle (the system font for 0 or a stale handle).
QFont QFontOfFont(HFONT font);

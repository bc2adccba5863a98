/*
 * Makes a bitmap GDI object from a window's widget. It turns on headless pictures, repaints the
 * window and all its descendants at once, grabs the widget as RGB32 and, for clientOnly, cuts out
 * the client area. It returns 0 for an unknown window or an empty image.
 */
#include "platform/user/window_picture.h"

#include <QPixmap>

#include "platform/gdi/gdi_object_qt.h"
#include "platform/user/scripted_input.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "platform/user/window_qt.h"

namespace {

// Paints a window and everything in it now.
void PaintTree(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  for (HWND child = GetWindow(hwnd, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) PaintTree(child);
}

}  // namespace

HBITMAP CreateWindowPicture(HWND hwnd, BOOL clientOnly) {
  QWidget* widget = IsWindow(hwnd) ? WidgetOfWindow(hwnd) : nullptr;
  if (!widget) return 0;
  // A headless run draws its windows only once a picture is wanted.
  KeepPicturesHeadless();
  PaintTree(hwnd);
  QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (clientOnly) {
    RECT window{};
    RECT client{};
    POINT origin{0, 0};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    ClientToScreen(hwnd, &origin);
    // The client's screen origin minus the window's screen corner is the client's offset in the
    // grab. Example: window at (100, 50) and client at (104, 72) cut from (4, 22).
    image = image.copy(origin.x - window.left, origin.y - window.top, client.right, client.bottom);
  }
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return 0;
  auto bitmap = MakeBitmap(image.width(), image.height(), false);
  bitmap->image = image;
  return AddGdiObject(std::move(bitmap));
}

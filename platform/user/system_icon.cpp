/*
 * Maps the predefined icon ids to Qt style pictures and turns each picture into a 32 x 32
 * mask-and-image icon object, which is added as a GDI object. LoadIcon keeps one handle per id in
 * a static map and reuses it while IconOf still resolves it, so repeated calls hand out the same
 * handle. MessageBoxIcon picks an id from a message box style's icon bits and goes through
 * LoadIcon.
 */
#include "platform/user/system_icon.h"

#include <QApplication>
#include <QStyle>
#include <map>

#include "platform/gdi/gdi_object_qt.h"

namespace {

// LoadIcon asks the style for a pixmap of this size, and IconFromImage scales to it again.
constexpr int kIconSize = 32;

// Returns false for ids that have no standard pixmap, and LoadIcon turns that into 0.
bool StylePixmapOf(UINT id, QStyle::StandardPixmap& pixmap) {
  switch (id) {
    case IDI_APPLICATION: pixmap = QStyle::SP_DesktopIcon; return true;
    case IDI_HAND: pixmap = QStyle::SP_MessageBoxCritical; return true;
    case IDI_QUESTION: pixmap = QStyle::SP_MessageBoxQuestion; return true;
    case IDI_EXCLAMATION: pixmap = QStyle::SP_MessageBoxWarning; return true;
    case IDI_ASTERISK: pixmap = QStyle::SP_MessageBoxInformation; return true;
    default: return false;
  }
}

// Turns a picture with alpha into the mask and image pair of an icon: where
// the picture is transparent the mask is white and the image black, so the
// screen shows through.
std::unique_ptr<IconObject> IconFromImage(const QImage& picture) {
  auto icon = std::make_unique<IconObject>();
  // The header states that DestroyIcon leaves stock icons alone, and that is what lets LoadIcon's
  // cache keep handing out this handle.
  icon->stock = true;
  icon->andMask = QImage(kIconSize, kIconSize, QImage::Format_RGB32);
  icon->xorImage = QImage(kIconSize, kIconSize, QImage::Format_RGB32);
  // The conversion makes qAlpha read real alpha, and the scaling copes with a style that returns a
  // pixmap of another size, for example 64 x 64.
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32)
                          .scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const QRgb pixel = argb.pixel(x, y);
      // Half-transparent pixels split at 128: alpha 127 shows the screen, alpha 128 draws the
      // colour.
      const bool opaque = qAlpha(pixel) >= 128;
      icon->andMask.setPixel(x, y, opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      icon->xorImage.setPixel(x, y, opaque ? qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) : qRgb(0, 0, 0));
    }
  }
  return icon;
}

}  // namespace

HICON LoadIcon(HINSTANCE instance, UINT id) {
  // The cache is keyed by id. It lives for the whole process and is never cleared.
  static std::map<UINT, HICON> loaded;
  QStyle::StandardPixmap pixmap;
  // Only instance 0 with a known id is served. Without an application style there is nothing to
  // draw from, so the result is 0.
  if (instance != 0 || !StylePixmapOf(id, pixmap) || !QApplication::style()) return 0;
  // A cached handle that no longer resolves to an icon falls through and is loaded again.
  if (auto it = loaded.find(id); it != loaded.end() && IconOf(it->second)) return it->second;
  const QImage picture = QApplication::style()->standardIcon(pixmap).pixmap(kIconSize, kIconSize).toImage();
  if (picture.isNull()) return 0;
  const HICON icon = AddGdiObject(IconFromImage(picture));
  // Only non-zero handles are cached, so a failed AddGdiObject is retried on the next call.
  if (icon) loaded[id] = icon;
  return icon;
}

HICON MessageBoxIcon(UINT style) {
  // Only the MB_ICON bits count; any other value in them yields no icon.
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return LoadIcon(0, IDI_HAND);
    case MB_ICONQUESTION: return LoadIcon(0, IDI_QUESTION);
    case MB_ICONEXCLAMATION: return LoadIcon(0, IDI_EXCLAMATION);
    case MB_ICONASTERISK: return LoadIcon(0, IDI_ASTERISK);
    default: return 0;
  }
}

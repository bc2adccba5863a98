// The records behind GDI handles (Qt side; platform .cpp files only).
//
// Pens, brushes, fonts, bitmaps, regions, icons and DCs share one handle
// table. Lookups check the kind, so a stale handle or one of another kind
// yields nullptr and is never dereferenced.
#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "platform/kernel/handle_table.h"

enum class GdiKind { Pen, Brush, Font, Bitmap, Region, Icon, Dc };

struct GdiObject {
  explicit GdiObject(GdiKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  const GdiKind kind;
  bool stock = false;  // stock objects are never deleted
  int selections = 0;  // DCs that have the object selected; such objects stay
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(GdiKind::Pen) {}
  LOGPEN log;
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(GdiKind::Brush) {}
  LOGBRUSH log;
  // BS_PATTERN: the 8x8 pattern; a monochrome one is expanded with the
  // DC's text (0 bits) and background (1 bits) colours when used.
  QImage pattern;
  bool monoPattern = false;
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(GdiKind::Font) {}
  LOGFONT log;
  // The stand-in family that WIN.INI or the classic faces name, read when
  // the font is made; empty when there is none.
  QString alias;
  // Made on first use (ResolvedFont): finding an installed family and
  // measuring the face load the font database, which a run that shows and
  // measures no text never needs.
  struct Resolved {
    QFont font;          // the face at its character height in device pixels
    TEXTMETRIC metrics;  // in device pixels
    std::string face;    // the face as GetTextFace reports it
  };
  std::optional<Resolved> resolved;
};

// The font's face, QFont and metrics (font.cpp).
const FontObject::Resolved& ResolvedFont(FontObject& font);

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(GdiKind::Bitmap) {}
  QImage image;  // Format_RGB32; a monochrome bitmap holds only black and white
  bool mono = false;
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(GdiKind::Region) {}
  QRegion region;
};

struct IconObject : GdiObject {
  IconObject() : GdiObject(GdiKind::Icon) {}
  QImage andMask;   // white where the screen shows through
  QImage xorImage;  // combined by exclusive or where the mask is white
};

HandleTable<GdiObject>& GdiTable();

// The live object of a handle, if it is of the kind asked for.
template <typename T, GdiKind K>
T* GdiGet(HANDLE handle) {
  GdiObject* object = GdiTable().Get(handle);
  return object && object->kind == K ? static_cast<T*>(object) : nullptr;
}
inline PenObject* PenOf(HANDLE h) { return GdiGet<PenObject, GdiKind::Pen>(h); }
inline BrushObject* BrushOf(HANDLE h) { return GdiGet<BrushObject, GdiKind::Brush>(h); }
inline FontObject* FontOf(HANDLE h) { return GdiGet<FontObject, GdiKind::Font>(h); }
inline BitmapObject* BitmapOf(HANDLE h) { return GdiGet<BitmapObject, GdiKind::Bitmap>(h); }
inline RegionObject* RegionOf(HANDLE h) { return GdiGet<RegionObject, GdiKind::Region>(h); }
inline IconObject* IconOf(HANDLE h) { return GdiGet<IconObject, GdiKind::Icon>(h); }

HANDLE AddGdiObject(std::unique_ptr<GdiObject> object);

// The QRect of a RECT and the other way round; QRect's right and bottom are
// inclusive, RECT's exclusive.
QRect QRectOf(const RECT& rect);
RECT RectOf(const QRect& rect);

QColor QColorFromColorRef(COLORREF color);
COLORREF ColorRefFromQColor(const QColor& color);

// The text metrics of a Qt font made for a description (font.cpp).
TEXTMETRIC MetricsOfQFont(const QFont& font, const LOGFONT& log);
// The 16 standard colours of 4-bit images, in their classic order.
extern const QRgb kStandardColors[16];

// A colour bitmap of the given size, filled with black (bitmap.cpp).
std::unique_ptr<BitmapObject> MakeBitmap(int width, int height, bool mono);

// Pens, brushes, regions and stock objects, and the operations common to all
// GDI objects.
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gdi/dc_state_qt.h"
#include "platform/gdi/font.h"

// Every kind of object, DCs and icons included, is stored in this one table, built on the first
// call; the GdiGet helpers tell the kinds apart only by the kind field.
HandleTable<GdiObject>& GdiTable() {
  // Brush handles start above the system colour indices + 1 that window
  // classes may give instead of a brush.
  static HandleTable<GdiObject> table(256);
  return table;
}

// The table takes ownership and the caller gets only the handle; once DeleteObject removes the
// object, lookups of that handle yield nullptr.
HANDLE AddGdiObject(std::unique_ptr<GdiObject> object) { return GdiTable().Add(std::move(object)); }

// Checks only that the handle is live, not its kind, so a DC or icon handle counts too.
bool IsGdiObject(HANDLE handle) { return GdiTable().Contains(handle); }

QRect QRectOf(const RECT& rect) {
  // RECT{0, 0, 10, 5} becomes the QRect from (0, 0) to (9, 4), 10 by 5 pixels; a RECT with right
  // equal to left gives a QRect of width 0.
  return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

RECT RectOf(const QRect& rect) {
  // The inverse of QRectOf: QRect(0, 0, 10, 5) has right() 9 and bottom() 4, so the RECT is {0, 0,
  // 10, 5} again.
  return RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

QColor QColorFromColorRef(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF ColorRefFromQColor(const QColor& color) {
  return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()),
             static_cast<BYTE>(color.blue()));
}

// ---- Pens -------------------------------------------------------------------

HPEN CreatePenIndirect(const LOGPEN* pen) {
  // lopnStyle is unsigned, so any style above PS_INSIDEFRAME fails here and no object is made.
  if (!pen || pen->lopnStyle > PS_INSIDEFRAME) return 0;
  auto object = std::make_unique<PenObject>();
  object->log = *pen;
  // A negative width is stored as 0 and y is cleared, so GetObject reports the width as the pen
  // actually keeps it.
  object->log.lopnWidth.x = std::max(0, pen->lopnWidth.x);
  object->log.lopnWidth.y = 0;
  return AddGdiObject(std::move(object));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN pen{static_cast<UINT>(style), POINT{width, 0}, color};
  return style < 0 ? 0 : CreatePenIndirect(&pen);
}

// ---- Brushes ----------------------------------------------------------------

namespace {

// One 8x8 hatch pattern: opaque where the hatch line runs.
QImage HatchPattern(int hatch, COLORREF color) {
  // ARGB and filled transparent, so every pixel off the hatch line keeps alpha 0.
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QRgb ink = QColorFromColorRef(color).rgb();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool on = false;
      switch (hatch) {
        // HS_FDIAGONAL sets the 8 pixels (0,0)..(7,7); HS_CROSS sets 15, since (7,7) lies on both
        // lines; HS_DIAGCROSS sets 16, because x == y and x + y == 7 never meet on integers.
        case HS_HORIZONTAL: on = y == 7; break;
        case HS_VERTICAL: on = x == 7; break;
        case HS_FDIAGONAL: on = x == y; break;
        case HS_BDIAGONAL: on = x + y == 7; break;
        case HS_CROSS: on = x == 7 || y == 7; break;
        case HS_DIAGCROSS: on = x == y || x + y == 7; break;
        default: break;
      }
      if (on) image.setPixel(x, y, ink);
    }
  }
  return image;
}

}  // namespace

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  // Each failure returns 0 before AddGdiObject, so the half-built object is freed with its
  // unique_ptr and no handle is issued.
  if (!brush) return 0;
  auto object = std::make_unique<BrushObject>();
  object->log = *brush;
  switch (brush->lbStyle) {
    case BS_SOLID:
    case BS_NULL:
      break;
    case BS_HATCHED:
      if (brush->lbHatch < HS_HORIZONTAL || brush->lbHatch > HS_DIAGCROSS) return 0;
      object->pattern = HatchPattern(brush->lbHatch, brush->lbColor);
      break;
    case BS_PATTERN: {
      const BitmapObject* bitmap = BitmapOf(static_cast<HANDLE>(brush->lbHatch));
      // Fails when lbHatch is not a live bitmap handle or the bitmap has no pixels.
      if (!bitmap || bitmap->image.isNull()) return 0;
      // The bitmap is tiled over 8x8: pattern pixel (x, y) reads (x mod width, y mod height), so
      // with a 3x2 bitmap pixel (5, 3) reads (2, 1); a larger bitmap gives its top-left corner.
      QImage pattern(8, 8, QImage::Format_RGB32);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          pattern.setPixel(x, y, bitmap->image.pixel(x % bitmap->image.width(),
                                                     y % bitmap->image.height()));
      object->pattern = pattern;
      // Kept so the 0 and 1 bits can still be expanded with the DC's colours, since the brush no
      // longer refers to the bitmap.
      object->monoPattern = bitmap->mono;
      break;
    }
    default:
      return 0;
  }
  return AddGdiObject(std::move(object));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH brush{BS_SOLID, color, 0};
  return CreateBrushIndirect(&brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  LOGBRUSH brush{BS_HATCHED, color, hatch};
  return CreateBrushIndirect(&brush);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  LOGBRUSH brush{BS_PATTERN, 0, bitmap};
  return CreateBrushIndirect(&brush);
}

// ---- Stock objects ----------------------------------------------------------

namespace {

HGDIOBJ MakeStockObject(int index) {
  // The LOGFONT starts from its defaults with a zero-filled face name; copying at most LF_FACESIZE
  // - 1 characters leaves the last byte zero, so the face stays terminated.
  auto font = [](int height, int weight, BYTE pitch, const char* face) {
    LOGFONT log;
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfPitchAndFamily = pitch;
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&log);
  };
  switch (index) {
    case WHITE_BRUSH: return CreateSolidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return CreateSolidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return CreateSolidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return CreateSolidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return CreateSolidBrush(RGB(0, 0, 0));
    case NULL_BRUSH: {
      LOGBRUSH brush{BS_NULL, 0, 0};
      return CreateBrushIndirect(&brush);
    }
    case WHITE_PEN: return CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN: return CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN: return CreatePen(PS_NULL, 0, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return font(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    case ANSI_VAR_FONT: return font(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Helv");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    // Indices without a case, such as 9 and 15, make no object.
    default: return 0;
  }
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
  // One cached handle per index 0..SYSTEM_FIXED_FONT; each object is made on its first request and
  // the same handle is returned afterwards.
  static std::array<HGDIOBJ, SYSTEM_FIXED_FONT + 1> stock{};
  if (index < 0 || index > SYSTEM_FIXED_FONT) return 0;
  // A failed or unknown index leaves its entry 0, so creation is tried again on the next call.
  if (!stock[index]) {
    stock[index] = MakeStockObject(index);
    // Marking it stock makes DeleteObject return TRUE without removing it, which keeps the cached
    // handle live.
    if (GdiObject* object = GdiTable().Get(stock[index])) object->stock = true;
  }
  return stock[index];
}

// ---- Common operations ------------------------------------------------------

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = GdiTable().Get(handle);
  // Stale handles, DCs and icons are refused here.
  if (!object || object->kind == GdiKind::Dc || object->kind == GdiKind::Icon) return FALSE;
  // Checked before selections, so a stock object reports success even while selected.
  if (object->stock) return TRUE;
  // A selected object stays and the call fails; it can be deleted once selections is back to 0.
  if (object->selections > 0) return FALSE;
  GdiTable().Remove(handle);
  return TRUE;
}

int GetObject(HGDIOBJ handle, int size, void* buffer) {
  const GdiObject* object = GdiTable().Get(handle);
  if (!object || !buffer || size <= 0) return 0;
  auto copy = [&](const auto& record) {
    // A size smaller than the record copies just its first size bytes and returns size.
    const int n = std::min(size, static_cast<int>(sizeof record));
    std::memcpy(buffer, &record, static_cast<size_t>(n));
    return n;
  };
  switch (object->kind) {
    case GdiKind::Pen: return copy(static_cast<const PenObject*>(object)->log);
    case GdiKind::Brush: return copy(static_cast<const BrushObject*>(object)->log);
    case GdiKind::Font: return copy(static_cast<const FontObject*>(object)->log);
    case GdiKind::Bitmap: {
      const auto* bitmap = static_cast<const BitmapObject*>(object);
      BITMAP record;
      record.bmWidth = bitmap->image.width();
      record.bmHeight = bitmap->image.height();
      record.bmBitsPixel = bitmap->mono ? 1 : 32;
      // Row bytes rounded up to a multiple of 2: a 17-pixel monochrome row gives (17 + 15) / 16 *
      // 2 = 4, a 3-pixel 32-bit row (96 + 15) / 16 * 2 = 12.
      record.bmWidthBytes = (record.bmWidth * record.bmBitsPixel + 15) / 16 * 2;
      return copy(record);
    }
    // Regions, icons and DCs have no record to copy and give 0.
    default: return 0;
  }
}

// ---- Regions ----------------------------------------------------------------

namespace {

int RegionKind(const QRegion& region) {
  if (region.isEmpty()) return NULLREGION;
  return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto object = std::make_unique<RegionObject>();
  // An empty or inverted rectangle such as (10, 10, 10, 20) still yields a handle, to an empty
  // region; (0, 0, 4, 3) covers x 0..3 and y 0..2.
  if (right > left && bottom > top) object->region = QRegion(left, top, right - left, bottom - top);
  return AddGdiObject(std::move(object));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

void SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  if (RegionObject* region = RegionOf(handle))
    region->region = right > left && bottom > top
                         ? QRegion(left, top, right - left, bottom - top)
                         : QRegion();
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  RegionObject* target = RegionOf(dest);
  const RegionObject* a = RegionOf(src1);
  const RegionObject* b = RegionOf(src2);
  // RGN_COPY needs only src1, so src2 may then be 0 or stale; dest may be one of the sources,
  // since each result is computed before it is assigned.
  if (!target || !a || (mode != RGN_COPY && !b)) return ERROR;
  switch (mode) {
    case RGN_AND: target->region = a->region.intersected(b->region); break;
    case RGN_OR: target->region = a->region.united(b->region); break;
    case RGN_XOR: target->region = a->region.xored(b->region); break;
    case RGN_DIFF: target->region = a->region.subtracted(b->region); break;
    case RGN_COPY: target->region = a->region; break;
    default: return ERROR;
  }
  return RegionKind(target->region);
}

int GetRgnBox(HRGN handle, RECT* rect) {
  const RegionObject* region = RegionOf(handle);
  // Fails for a stale handle or a null rect; otherwise an empty region gives an all-zero RECT and
  // any other its bounding box with exclusive right and bottom.
  if (!region || !rect) return ERROR;
  *rect = region->region.isEmpty() ? RECT{} : RectOf(region->region.boundingRect());
  return RegionKind(region->region);
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  const RegionObject* region = RegionOf(handle);
  return region && region->region.contains(QPoint(x, y));
}

int OffsetRgn(HRGN handle, int dx, int dy) {
  RegionObject* region = RegionOf(handle);
  if (!region) return ERROR;
  region->region.translate(dx, dy);
  return RegionKind(region->region);
}

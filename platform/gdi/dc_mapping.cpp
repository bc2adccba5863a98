// Mapping modes, origins and extents, and clipping of device contexts.
#include <cmath>
#include <cstdlib>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_state_qt.h"

namespace {

// Packs two 16-bit values into a DWORD, x in the low word and y in the high word; each is
// truncated to 16 bits, so Pack(-1, 2) gives 0x0002FFFF.
DWORD Pack(int x, int y) {
  return static_cast<DWORD>(static_cast<WORD>(x)) | (static_cast<DWORD>(static_cast<WORD>(y)) << 16);
}

DWORD PackPoint(const QPoint& p) { return Pack(p.x(), p.y()); }
DWORD PackSize(const QSize& s) { return Pack(s.width(), s.height()); }

// Computes value * numerator / denominator in double precision and rounds to the nearest integer,
// so Scale(100, 96, 254) gives 37.8, rounded to 38.
int Scale(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Logical units per inch of the fixed metric and English modes.
int UnitsPerInch(int mode) {
  // Each value is the number of logical units that make up one inch in that mode; any other mode
  // gives 0.
  switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
  }
}

// In MM_ISOTROPIC both directions get the smaller scale, keeping their signs.
void MakeIsotropic(DcState& s) {
  // Applies only in MM_ISOTROPIC, and is skipped for a zero window extent, which would make a
  // scale divide by zero.
  if (s.mapMode != MM_ISOTROPIC || s.windowExt.width() == 0 || s.windowExt.height() == 0) return;
  const double sx = std::abs(static_cast<double>(s.viewportExt.width()) / s.windowExt.width());
  const double sy = std::abs(static_cast<double>(s.viewportExt.height()) / s.windowExt.height());
  // The viewport extent shrinks on the axis with the larger scale: window (100, 100) and viewport
  // (200, -50) give sx 2 and sy 0.5, so the width becomes 50 and the viewport (50, -50). Equal
  // scales change nothing.
  if (sx > sy) {
    const int w = static_cast<int>(std::lround(sy * std::abs(s.windowExt.width())));
    s.viewportExt.setWidth(s.viewportExt.width() < 0 ? -w : w);
  } else if (sy > sx) {
    const int h = static_cast<int>(std::lround(sx * std::abs(s.windowExt.height())));
    s.viewportExt.setHeight(s.viewportExt.height() < 0 ? -h : h);
  }
}

int RegionKind(const QRegion& region) {
  if (region.isEmpty()) return NULLREGION;
  return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The current clip, or the whole surface when there is none.
QRegion CurrentClip(const DcObject& dc) {
  return dc.state.clip ? *dc.state.clip : QRegion(QRect(QPoint(0, 0), DcSurfaceSize(dc)));
}

}  // namespace

// Subtracts the window origin, scales by viewport extent over window extent, then adds the
// viewport origin. In MM_LOMETRIC at 96 dpi with zero origins, y 254 maps to -96, one inch upward.
QPoint DcToDevice(const DcObject& dc, int x, int y) {
  const DcState& s = dc.state;
  return QPoint(Scale(x - s.windowOrg.x(), s.viewportExt.width(), s.windowExt.width()) +
                    s.viewportOrg.x(),
                Scale(y - s.windowOrg.y(), s.viewportExt.height(), s.windowExt.height()) +
                    s.viewportOrg.y());
}

// The inverse of DcToDevice: subtracts the viewport origin and scales by window extent over
// viewport extent.
QPoint DcToLogical(const DcObject& dc, int x, int y) {
  const DcState& s = dc.state;
  return QPoint(Scale(x - s.viewportOrg.x(), s.windowExt.width(), s.viewportExt.width()) +
                    s.windowOrg.x(),
                Scale(y - s.viewportOrg.y(), s.windowExt.height(), s.viewportExt.height()) +
                    s.windowOrg.y());
}

// Right and bottom are exclusive, so both corners are mapped and one pixel comes off the larger
// edges: RECT{0, 0, 10, 10} in MM_TEXT gives a 10 by 10 QRect from (0, 0) to (9, 9). min and max
// put corners back in order when a flipped axis swaps them.
QRect DcRectToDevice(const DcObject& dc, const RECT& rect) {
  const QPoint a = DcToDevice(dc, rect.left, rect.top);
  const QPoint b = DcToDevice(dc, rect.right, rect.bottom);
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// Lengths ignore origins and take the absolute value, so a flipped y axis still yields positive
// sizes.
int DcLengthX(const DcObject& dc, int length) {
  return std::abs(Scale(length, dc.state.viewportExt.width(), dc.state.windowExt.width()));
}

int DcLengthY(const DcObject& dc, int length) {
  return std::abs(Scale(length, dc.state.viewportExt.height(), dc.state.windowExt.height()));
}

int DcLogicalX(const DcObject& dc, int length) {
  return std::abs(Scale(length, dc.state.windowExt.width(), dc.state.viewportExt.width()));
}

int DcLogicalY(const DcObject& dc, int length) {
  return std::abs(Scale(length, dc.state.windowExt.height(), dc.state.viewportExt.height()));
}

int SetMapMode(HDC handle, int mode) {
  DcObject* dc = DcOf(handle);
  // Modes outside the MM_TEXT to MM_ANISOTROPIC range return 0 and leave the state unchanged.
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  DcState& s = dc->state;
  const int previous = s.mapMode;
  s.mapMode = mode;
  if (mode == MM_TEXT) {
    // MM_TEXT maps one logical unit to one pixel.
    s.windowExt = s.viewportExt = QSize(1, 1);
  } else if (mode != MM_ANISOTROPIC) {
    // Fixed modes map their units per inch onto the DC's dots per inch with y negated, so y grows
    // upward; MM_ISOTROPIC starts from MM_LOMETRIC's scale, and MM_ANISOTROPIC keeps the current
    // extents.
    const int units = UnitsPerInch(mode == MM_ISOTROPIC ? MM_LOMETRIC : mode);
    s.windowExt = QSize(units, units);
    s.viewportExt = QSize(dc->dpi, -dc->dpi);
  }
  return previous;
}

int GetMapMode(HDC handle) {
  const DcObject* dc = DcOf(handle);
  return dc ? dc->state.mapMode : 0;
}

DWORD SetWindowOrg(HDC handle, int x, int y) {
  DcObject* dc = DcOf(handle);
  if (!dc) return 0;
  // The old origin is returned packed by Pack, so coordinates beyond 16 bits lose their high bits.
  const DWORD previous = PackPoint(dc->state.windowOrg);
  dc->state.windowOrg = QPoint(x, y);
  return previous;
}

DWORD GetWindowOrg(HDC handle) {
  const DcObject* dc = DcOf(handle);
  return dc ? PackPoint(dc->state.windowOrg) : 0;
}

DWORD SetViewportOrg(HDC handle, int x, int y) {
  DcObject* dc = DcOf(handle);
  if (!dc) return 0;
  const DWORD previous = PackPoint(dc->state.viewportOrg);
  dc->state.viewportOrg = QPoint(x, y);
  return previous;
}

DWORD GetViewportOrg(HDC handle) {
  const DcObject* dc = DcOf(handle);
  return dc ? PackPoint(dc->state.viewportOrg) : 0;
}

// Reads the current origin and delegates to SetViewportOrg, so the return value is the origin
// before the offset.
DWORD OffsetViewportOrg(HDC handle, int dx, int dy) {
  const DcObject* dc = DcOf(handle);
  return dc ? SetViewportOrg(handle, dc->state.viewportOrg.x() + dx,
                             dc->state.viewportOrg.y() + dy)
            : 0;
}

DWORD OffsetWindowOrg(HDC handle, int dx, int dy) {
  const DcObject* dc = DcOf(handle);
  return dc ? SetWindowOrg(handle, dc->state.windowOrg.x() + dx, dc->state.windowOrg.y() + dy)
            : 0;
}

DWORD SetWindowExt(HDC handle, int x, int y) {
  DcObject* dc = DcOf(handle);
  // Zero extents return 0; outside MM_ISOTROPIC and MM_ANISOTROPIC the previous extent is returned
  // and nothing changes.
  if (!dc || x == 0 || y == 0) return 0;
  const DWORD previous = PackSize(dc->state.windowExt);
  if (dc->state.mapMode == MM_ISOTROPIC || dc->state.mapMode == MM_ANISOTROPIC) {
    dc->state.windowExt = QSize(x, y);
    // Re-applied on every extent change so that an isotropic mapping keeps equal scales on both
    // axes.
    MakeIsotropic(dc->state);
  }
  return previous;
}

DWORD GetWindowExt(HDC handle) {
  const DcObject* dc = DcOf(handle);
  return dc ? PackSize(dc->state.windowExt) : 0;
}

DWORD SetViewportExt(HDC handle, int x, int y) {
  DcObject* dc = DcOf(handle);
  if (!dc || x == 0 || y == 0) return 0;
  const DWORD previous = PackSize(dc->state.viewportExt);
  if (dc->state.mapMode == MM_ISOTROPIC || dc->state.mapMode == MM_ANISOTROPIC) {
    dc->state.viewportExt = QSize(x, y);
    MakeIsotropic(dc->state);
  }
  return previous;
}

DWORD GetViewportExt(HDC handle) {
  const DcObject* dc = DcOf(handle);
  return dc ? PackSize(dc->state.viewportExt) : 0;
}

// Converts the points in place; a count of 0 succeeds without touching them, and a negative count
// fails.
BOOL LPtoDP(HDC handle, POINT* points, int count) {
  const DcObject* dc = DcOf(handle);
  if (!dc || !points || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) {
    const QPoint p = DcToDevice(*dc, points[i].x, points[i].y);
    points[i] = POINT{p.x(), p.y()};
  }
  return TRUE;
}

BOOL DPtoLP(HDC handle, POINT* points, int count) {
  const DcObject* dc = DcOf(handle);
  if (!dc || !points || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) {
    const QPoint p = DcToLogical(*dc, points[i].x, points[i].y);
    points[i] = POINT{p.x(), p.y()};
  }
  return TRUE;
}

// ---- Clipping ---------------------------------------------------------------

int SelectClipRgn(HDC handle, HRGN region) {
  DcObject* dc = DcOf(handle);
  if (!dc) return ERROR;
  // A null region removes the clip; otherwise the region is stored as given, in device
  // coordinates, without logical mapping.
  if (region == 0) {
    dc->state.clip.reset();
  } else {
    const RegionObject* object = RegionOf(region);
    if (!object) return ERROR;
    dc->state.clip = object->region;
  }
  // The returned kind describes the draw area after clipping, not the region passed in.
  return RegionKind(DcDrawArea(*dc));
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DcObject* dc = DcOf(handle);
  if (!dc) return ERROR;
  // With no clip the whole surface is the starting region, so the first call limits drawing to the
  // rectangle; on an information DC the surface is empty, and so is the result.
  dc->state.clip = CurrentClip(*dc).intersected(DcRectToDevice(*dc, RECT{left, top, right, bottom}));
  return RegionKind(DcDrawArea(*dc));
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  DcObject* dc = DcOf(handle);
  if (!dc) return ERROR;
  dc->state.clip = CurrentClip(*dc).subtracted(DcRectToDevice(*dc, RECT{left, top, right, bottom}));
  return RegionKind(DcDrawArea(*dc));
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
  DcObject* dc = DcOf(handle);
  if (!dc) return ERROR;
  if (dc->state.clip) {
    // The offset is the difference of two mapped points, so the origins cancel and only the scale
    // and sign of the mapping apply; with no clip there is nothing to move.
    const QPoint offset = DcToDevice(*dc, dx, dy) - DcToDevice(*dc, 0, 0);
    dc->state.clip->translate(offset);
  }
  return RegionKind(DcDrawArea(*dc));
}

int GetClipBox(HDC handle, RECT* rect) {
  DcObject* dc = DcOf(handle);
  if (!dc || !rect) return ERROR;
  const QRegion area = DcDrawArea(*dc);
  // An empty draw area yields an all-zero rectangle.
  if (area.isEmpty()) {
    *rect = RECT{};
    return NULLREGION;
  }
  const QRect box = area.boundingRect();
  // QRect's right and bottom are inclusive, so one is added to give exclusive edges before mapping
  // back; min and max reorder corners that flipped axes swap.
  const QPoint a = DcToLogical(*dc, box.left(), box.top());
  const QPoint b = DcToLogical(*dc, box.right() + 1, box.bottom() + 1);
  *rect = RECT{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
               std::max(a.y(), b.y())};
  return RegionKind(area);
}

BOOL PtVisible(HDC handle, int x, int y) {
  const DcObject* dc = DcOf(handle);
  // Visible means inside the draw area, which covers the surface bounds as well as the clip.
  return dc && DcDrawArea(*dc).contains(DcToDevice(*dc, x, y));
}

BOOL RectVisible(HDC handle, const RECT* rect) {
  const DcObject* dc = DcOf(handle);
  return dc && rect && DcDrawArea(*dc).intersects(DcRectToDevice(*dc, *rect));
}

// Device contexts: creation, release, selections and saved states.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_qt.h"
#include "platform/gdi/dc_state_qt.h"
#include "platform/gdi/gdi_objects.h"

namespace {

// Stays null until SetWindowSurfaceProvider is called; while it is null, GetDC fails for every
// non-zero window.
WindowSurfaceProvider g_surfaceProvider = nullptr;

// The selection count records how many DC states, current or saved, hold the object; a stale
// handle is ignored.
void Retain(HANDLE handle) {
  if (GdiObject* object = GdiTable().Get(handle)) ++object->selections;
}

// The count never drops below 0, even on an unbalanced release.
void Release(HANDLE handle) {
  if (GdiObject* object = GdiTable().Get(handle); object && object->selections > 0)
    --object->selections;
}

// Every state of a DC, current or saved, keeps its objects from deletion.
void RetainState(const DcState& state) {
  for (HANDLE h : {state.pen, state.brush, state.font, state.bitmap}) Retain(h);
}

void ReleaseState(const DcState& state) {
  for (HANDLE h : {state.pen, state.brush, state.font, state.bitmap}) Release(h);
}

// The 1x1 monochrome bitmap that a memory DC holds until another is selected.
HBITMAP DefaultBitmap() {
  // Created once and kept in a static; a new one is made if the handle no longer names a bitmap.
  // It is white and stock, so SelectObject lets any number of memory DCs hold it at once.
  static HBITMAP bitmap = 0;
  if (!BitmapOf(bitmap)) {
    auto object = MakeBitmap(1, 1, true);
    object->image.fill(Qt::white);
    object->stock = true;
    bitmap = AddGdiObject(std::move(object));
  }
  return bitmap;
}

// Every new DC starts with a black pen, a white brush and the system font, and only memory DCs get
// a bitmap; all of these are retained so the state and its later release balance.
HDC AddDc(std::unique_ptr<DcObject> dc) {
  dc->state.pen = GetStockObject(BLACK_PEN);
  dc->state.brush = GetStockObject(WHITE_BRUSH);
  dc->state.font = GetStockObject(SYSTEM_FONT);
  if (dc->target == DcTarget::Memory) dc->state.bitmap = DefaultBitmap();
  RetainState(dc->state);
  return AddGdiObject(std::move(dc));
}

// Ends any DC: repaints its owner over what it drew and frees its selections.
void FinishDc(HDC handle) {
  DcObject* dc = DcOf(handle);
  if (!dc) return;
  // The drawn area is shifted by ownerOffset into the owner's coordinates, and the owner is asked
  // to repaint only when something was drawn.
  if (dc->owner && !dc->drawn.isEmpty())
    dc->owner->update(dc->drawn.boundingRect().translated(dc->ownerOffset));
  ReleaseState(dc->state);
  // The saved states are released too, because SaveDC retained each of them.
  for (const DcState& state : dc->saved) ReleaseState(state);
  // The DC leaves the table only after its objects' counts have been dropped.
  GdiTable().Remove(handle);
}

}  // namespace

void SetWindowSurfaceProvider(WindowSurfaceProvider provider) { g_surfaceProvider = provider; }

// The DC may draw only where the clip and the image's own rectangle overlap.
HDC CreateImageDC(QImage& image, QPoint origin, const QRegion& clip, QWidget* owner,
                  QPoint ownerOffset) {
  auto dc = std::make_unique<DcObject>();
  dc->target = DcTarget::Image;
  dc->image = &image;
  dc->origin = origin;
  dc->limit = clip.intersected(image.rect());
  dc->owner = owner;
  dc->ownerOffset = ownerOffset;
  return AddDc(std::move(dc));
}

HDC CreatePainterDC(QPainter& painter, QPaintDevice* device, QWidget* owner) {
  // A printer's painter becomes active only when its document starts.
  if (!painter.isActive() && !device) return 0;
  auto dc = std::make_unique<DcObject>();
  dc->target = DcTarget::Painter;
  dc->painter = &painter;
  // Without an explicit device, the painter's own device is used.
  dc->device = device ? device : painter.device();
  dc->owner = owner;
  // Windows on the screen keep the display's 96 dots per inch; a printer
  // page has its own resolution.
  if (!owner && dc->device) dc->dpi = dc->device->logicalDpiY();
  return AddDc(std::move(dc));
}

// Only image and painter DCs not made by GetDC are ended here; any other handle, or a stale one,
// is ignored, which matches DeleteDC refusing these DCs.
void ReleasePainterDC(HDC dc) {
  if (const DcObject* object = DcOf(dc); object && !object->fromGetDC &&
                                         (object->target == DcTarget::Image ||
                                          object->target == DcTarget::Painter))
    FinishDc(dc);
}

// With hwnd 0 no surface is looked up and the DC keeps DcObject's default target. Otherwise it
// fails with 0 when there is no provider, the provider refuses, or the surface has no image.
HDC GetDC(HWND hwnd) {
  auto dc = std::make_unique<DcObject>();
  dc->fromGetDC = true;
  dc->hwnd = hwnd;
  if (hwnd != 0) {
    WindowSurface surface;
    if (!g_surfaceProvider || !g_surfaceProvider(hwnd, &surface) || !surface.image) return 0;
    dc->target = DcTarget::Image;
    dc->image = surface.image;
    dc->origin = surface.origin;
    dc->limit = surface.visible.intersected(surface.image->rect());
    dc->owner = surface.owner;
    dc->ownerOffset = surface.ownerOffset;
  }
  return AddDc(std::move(dc));
}

// The window must be the one that was passed to GetDC, otherwise 0 is returned and the DC stays
// alive.
int ReleaseDC(HWND hwnd, HDC handle) {
  const DcObject* dc = DcOf(handle);
  if (!dc || !dc->fromGetDC || dc->hwnd != hwnd) return 0;
  FinishDc(handle);
  return 1;
}

// A reference of 0 is allowed, but a non-zero reference that is stale fails; a valid reference
// passes on its dpi.
HDC CreateCompatibleDC(HDC reference) {
  const DcObject* ref = DcOf(reference);
  if (reference != 0 && !ref) return 0;
  auto dc = std::make_unique<DcObject>();
  dc->target = DcTarget::Memory;
  if (ref) dc->dpi = ref->dpi;
  return AddDc(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
  const DcObject* dc = DcOf(handle);
  if (!dc) return FALSE;
  // A printer DC drops its print job before its state is released and its handle removed.
  if (dc->printer) {
    DropPrinterJob(handle);
    FinishDc(handle);
    return TRUE;
  }
  // Window and painter DCs belong to whoever handed them out.
  if (dc->fromGetDC || dc->target == DcTarget::Image || dc->target == DcTarget::Painter)
    return FALSE;
  FinishDc(handle);
  return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DcObject* dc = DcOf(handle);
  const GdiObject* record = GdiTable().Get(object);
  if (!dc || !record) return 0;
  HANDLE* slot = nullptr;
  switch (record->kind) {
    case GdiKind::Pen: slot = &dc->state.pen; break;
    case GdiKind::Brush: slot = &dc->state.brush; break;
    case GdiKind::Font: slot = &dc->state.font; break;
    case GdiKind::Bitmap:
      // A bitmap lives in one memory DC at a time.
      if (dc->target != DcTarget::Memory) return 0;
      // A bitmap that is already counted as selected is refused unless it is this DC's current
      // bitmap or a stock one such as the shared default, so one bitmap is never drawn into
      // through two memory DCs.
      if (object != dc->state.bitmap && record->selections > 0 && !record->stock) return 0;
      slot = &dc->state.bitmap;
      break;
    // Regions are not stored in a slot; the clip result from SelectClipRgn is returned in place of
    // a handle.
    case GdiKind::Region: return SelectClipRgn(handle, object);
    default: return 0;
  }
  const HANDLE previous = *slot;
  // The new object gains one selection and the old one loses one; reselecting the current pen
  // leaves its count unchanged.
  Retain(object);
  Release(previous);
  *slot = object;
  // Returns the handle that was displaced so the caller can select it back later.
  return previous;
}

// Unknown kinds and stale DCs give 0, as does OBJ_BITMAP on a DC without a bitmap.
HGDIOBJ GetCurrentObject(HDC handle, int kind) {
  const DcObject* dc = DcOf(handle);
  if (!dc) return 0;
  switch (kind) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return 0;
  }
}

int SaveDC(HDC handle) {
  DcObject* dc = DcOf(handle);
  if (!dc) return 0;
  // After the copy both the current state and the saved one hold the same objects, so each object
  // is retained a second time.
  dc->saved.push_back(dc->state);
  RetainState(dc->state);
  // The level is the new depth of the stack: the first save returns 1.
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int level) {
  DcObject* dc = DcOf(handle);
  if (!dc) return FALSE;
  const int count = static_cast<int>(dc->saved.size());
  // A negative level counts back from the top: with 3 saves, -1 means 3 and -3 means 1, while 0 or
  // -4 fail.
  const int target = level < 0 ? count + level + 1 : level;
  if (target < 1 || target > count) return FALSE;
  // The current state is released, then every save above the target level is released as it is
  // popped.
  ReleaseState(dc->state);
  while (static_cast<int>(dc->saved.size()) > target) {
    ReleaseState(dc->saved.back());
    dc->saved.pop_back();
  }
  // The target state becomes current without being retained again, because the retain SaveDC made
  // carries over; restoring to level n leaves n-1 saves behind.
  dc->state = std::move(dc->saved.back());
  dc->saved.pop_back();
  return TRUE;
}

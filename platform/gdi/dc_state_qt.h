// The record behind a device context (Qt side; platform .cpp files only).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/gdi/gdi_object_qt.h"

// Attributes that SaveDC saves and RestoreDC brings back.
struct DcState {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  HBITMAP bitmap = 0;  // memory DCs only
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = TA_LEFT | TA_TOP;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int charExtra = 0;
  QPoint brushOrg;
  QPoint position;  // logical
  int mapMode = MM_TEXT;
  QPoint windowOrg;
  QPoint viewportOrg;
  QSize windowExt{1, 1};
  QSize viewportExt{1, 1};
  std::optional<QRegion> clip;  // device coordinates; none = the whole surface
};

enum class DcTarget { Image, Memory, Painter, Info };

struct DcObject : GdiObject {
  DcObject() : GdiObject(GdiKind::Dc) {}
  DcTarget target = DcTarget::Info;
  QImage* image = nullptr;  // Image targets (a window's backing image)
  QPoint origin;            // device (0, 0) within the image
  QRegion limit;            // where an Image target may draw (image coordinates)
  QPainter* painter = nullptr;  // Painter targets
  QPaintDevice* device = nullptr;
  QWidget* owner = nullptr;
  QPoint ownerOffset;  // where the image's (0, 0) lies in the owner widget
  bool fromGetDC = false;  // released by ReleaseDC (with hwnd), not DeleteDC
  bool printer = false;    // a printer DC (printer.h): its job goes with it
  HWND hwnd = 0;           // GetDC's window
  int dpi = 96;
  QRegion drawn;    // image coordinates touched, for the owner's repaint
  // Pixels of the dash pattern used by LineTo since the last MoveTo, so that
  // a styled line drawn piece by piece keeps its rhythm.
  int dashPhase = 0;
  DcState state;
  std::vector<DcState> saved;
};

inline DcObject* DcOf(HANDLE h) { return GdiGet<DcObject, GdiKind::Dc>(h); }

// Drops a printer DC's job (aborting an open document); DeleteDC calls it.
void DropPrinterJob(HDC dc);
// A printer DC's PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX or Y.
int PrinterPageCaps(const DcObject& dc, int index);

// The image a DC draws on (the window's backing image or the selected
// bitmap's), or nullptr for painter and information DCs.
QImage* DcImage(DcObject& dc);
// Whether the DC draws on a monochrome bitmap.
bool DcIsMono(const DcObject& dc);
// The size of the DC's surface in device pixels.
QSize DcSurfaceSize(const DcObject& dc);
// Where the DC may draw, in device coordinates (surface, limit and clip).
QRegion DcDrawArea(const DcObject& dc);

// Logical to device coordinates and lengths.
QPoint DcToDevice(const DcObject& dc, int x, int y);
QPoint DcToLogical(const DcObject& dc, int x, int y);
// A logical rectangle as device pixels (left..right-1, top..bottom-1), normalised.
QRect DcRectToDevice(const DcObject& dc, const RECT& rect);
int DcLengthX(const DcObject& dc, int length);
int DcLengthY(const DcObject& dc, int length);
// Device heights back to logical.
int DcLogicalY(const DcObject& dc, int length);
int DcLogicalX(const DcObject& dc, int length);

// The colour the DC will really show for a colour (black or white on a
// monochrome bitmap).
QColor DcColor(const DcObject& dc, COLORREF color);

// A painter set up to draw on a DC in device coordinates: clipped to the
// DC's draw area, without antialiasing. It records the drawn area for the
// owner's repaint (MarkDrawn).
class DcPainter {
 public:
  explicit DcPainter(DcObject& dc);
  ~DcPainter();
  DcPainter(const DcPainter&) = delete;
  DcPainter& operator=(const DcPainter&) = delete;

  bool ok() const { return painter_ != nullptr; }
  QPainter& operator*() { return *painter_; }
  QPainter* operator->() { return painter_; }
  // Records a drawn rectangle (device coordinates).
  void MarkDrawn(const QRect& deviceRect);

 private:
  DcObject& dc_;
  QPainter own_;
  QPainter* painter_ = nullptr;
};

// A brush as a Qt brush for a DC: patterns expanded with the DC's colours
// and anchored at the brush origin. Returns Qt::NoBrush for null brushes.
QBrush DcQBrush(const DcObject& dc, HBRUSH brush);

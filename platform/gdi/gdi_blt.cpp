// Block transfers, area fills and single pixels.
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_draw_qt.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;

// The DC's brush as an image of the destination rectangle's size, anchored
// at the brush origin.
QImage PatternImage(const DcObject& dc, const QRect& dest) {
  QImage image(dest.size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  const QBrush brush = DcQBrush(dc, dc.state.brush);
  // With no brush, the pattern stays all black, so a raster operation that uses the pattern sees
  // zero everywhere.
  if (brush.style() == Qt::NoBrush) return image;
  QPainter painter(&image);
  // Painting the destination rectangle in device coordinates, then shifting it to the image's
  // origin, keeps the brush pattern aligned as if it were painted on the DC itself.
  painter.translate(-dest.topLeft());
  painter.fillRect(dest, brush);
  return image;
}

// The source pixels in the destination's terms: a monochrome source becomes
// the destination's text (0) and background (1) colours; a colour source
// drawn on monochrome becomes white where it has the source's background
// colour and black elsewhere.
QImage SourceForDest(const DcObject& src, QImage pixels, const DcObject& dest) {
  const bool srcMono = DcIsMono(src);
  const bool destMono = DcIsMono(dest);
  // Nothing changes when both DCs are monochrome or both are colour.
  if (srcMono == destMono) return pixels;
  const QRgb zero = srcMono ? DcColor(dest, dest.state.textColor).rgb() : qRgb(0, 0, 0);
  const QRgb one = srcMono ? DcColor(dest, dest.state.bkColor).rgb() : kWhite;
  const QRgb key = QColorFromColorRef(src.state.bkColor).rgb();
  for (int y = 0; y < pixels.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      // Alpha is forced opaque on the source pixel before it is compared with the background key,
      // which has full alpha from QColor; for a monochrome source, any non-black RGB counts as a 1
      // bit.
      const bool set = srcMono ? (row[x] & 0xFFFFFF) != 0 : (row[x] | 0xFF000000u) == key;
      row[x] = set ? one : zero;
    }
  }
  return pixels;
}

}  // namespace

BOOL TransferToDc(DcObject& dc, const QRect& dest, const QImage* source, DWORD rop) {
  const RopPlan plan = PlanRop3(rop);
  if (!plan.ok) return FALSE;
  // An invalid raster operation fails, but one that leaves the destination as it is, or an empty
  // rectangle, succeeds without painting.
  if (plan.nop || dest.isEmpty()) return TRUE;
  DcPainter painter(dc);
  if (!painter.ok()) return FALSE;
  painter->setCompositionMode(plan.mode);
  // The drawn area is recorded before painting; every path below paints the whole rectangle.
  painter.MarkDrawn(dest);
  // With neither source nor pattern, the result depends only on the destination, so a single
  // colour, the operation's value for pattern 0 and source 0, is filled and the composition mode
  // combines it with what is there, as for BLACKNESS or DSTINVERT.
  if (!source && !RopUsesPattern(rop)) {
    painter->fillRect(dest, QColor::fromRgb(RopX(plan, 0, 0)));
    return TRUE;
  }
  if (!source) {
    painter->fillRect(dest, RopBrush(plan, DcQBrush(dc, dc.state.brush)));
    return TRUE;
  }
  // The source must be RGB32 and at least the rectangle's size, because its rows are read as QRgb
  // arrays of the destination's width.
  const QImage pattern = RopUsesPattern(rop) ? PatternImage(dc, dest) : QImage();
  QImage x(dest.size(), QImage::Format_RGB32);
  for (int row = 0; row < x.height(); ++row) {
    const auto* s = reinterpret_cast<const QRgb*>(source->constScanLine(row));
    const auto* p = pattern.isNull() ? nullptr : reinterpret_cast<const QRgb*>(pattern.constScanLine(row));
    auto* out = reinterpret_cast<QRgb*>(x.scanLine(row));
    // Pattern and source are combined per pixel here; the composition mode then applies the
    // destination part of the operation when x is drawn.
    for (int col = 0; col < x.width(); ++col) out[col] = RopX(plan, p ? p[col] : 0, s[col]);
  }
  painter->drawImage(dest.topLeft(), x);
  return TRUE;
}

namespace {

QRect DeviceRect(const DcObject& dc, int x, int y, int width, int height) {
  return DcRectToDevice(dc, RECT{x, y, x + width, y + height});
}

}  // namespace

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DcObject* dc = DcOf(handle);
  // PatBlt has no source DC, so operations that read one are refused.
  if (!dc || RopUsesSource(rop)) return FALSE;
  return TransferToDc(*dc, DeviceRect(*dc, x, y, width, height), nullptr, rop);
}

BOOL StretchBlt(HDC destHandle, int x, int y, int width, int height, HDC srcHandle, int srcX,
                int srcY, int srcWidth, int srcHeight, DWORD rop) {
  DcObject* dest = DcOf(destHandle);
  if (!dest) return FALSE;
  // When the operation reads no source, the source DC and rectangle are ignored entirely.
  if (!RopUsesSource(rop)) return TransferToDc(*dest, DeviceRect(*dest, x, y, width, height), nullptr, rop);
  DcObject* src = DcOf(srcHandle);
  const QImage* image = src ? DcImage(*src) : nullptr;
  if (!image) return FALSE;
  const QRect destRect = DeviceRect(*dest, x, y, width, height);
  QRect srcRect = DeviceRect(*src, srcX, srcY, srcWidth, srcHeight);
  if (destRect.isEmpty() || srcRect.isEmpty()) return TRUE;
  // An image-backed DC's device coordinates are offset from its image by origin, so the rectangle
  // is moved into image coordinates before copying.
  if (src->target == DcTarget::Image) srcRect.translate(src->origin);
  // The copy is converted to RGB32 so that SourceForDest and TransferToDc can read and write its
  // rows as QRgb.
  QImage pixels = image->copy(srcRect).convertToFormat(QImage::Format_RGB32);
  // Opposite signs of the two widths (or heights) mirror the image.
  const bool mirrorX = (width < 0) != (srcWidth < 0);
  // For example, a destination width of -50 with a source width of 50 mirrors horizontally, while
  // -50 with -50 does not.
  const bool mirrorY = (height < 0) != (srcHeight < 0);
  if (mirrorX || mirrorY) pixels = pixels.mirrored(mirrorX, mirrorY);
  if (pixels.size() != destRect.size())
    pixels = pixels.scaled(destRect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // Colour conversion happens after scaling, so it runs over destination-sized pixels and compares
  // exact source colours.
  pixels = SourceForDest(*src, pixels, *dest);
  return TransferToDc(*dest, destRect, &pixels, rop);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop) {
  // With equal sizes, StretchBlt neither mirrors nor scales.
  return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DcObject* dc = DcOf(handle);
  if (!dc || !rect || !BrushOf(brush)) return 0;
  const HBRUSH previous = dc->state.brush;
  // The brush is swapped in only for this call and then restored, so the DC's selected brush is
  // unchanged afterwards.
  dc->state.brush = brush;
  const BOOL done = TransferToDc(*dc, DcRectToDevice(*dc, *rect), nullptr, PATCOPY);
  dc->state.brush = previous;
  return done;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DcObject* dc = DcOf(handle);
  if (!dc || !rect || !BrushOf(brush)) return 0;
  const QRect box = DcRectToDevice(*dc, *rect);
  // An empty rectangle counts as success with nothing drawn.
  if (box.isEmpty()) return 1;
  const HBRUSH previous = dc->state.brush;
  dc->state.brush = brush;
  BOOL done = TRUE;
  // Top and bottom rows span the full width; the side columns leave out the corner rows so no
  // pixel is drawn twice, and in a one- or two-pixel-tall box they come out empty and are skipped.
  for (const QRect& edge : {QRect(box.left(), box.top(), box.width(), 1),
                            QRect(box.left(), box.bottom(), box.width(), 1),
                            QRect(box.left(), box.top() + 1, 1, box.height() - 2),
                            QRect(box.right(), box.top() + 1, 1, box.height() - 2)})
    if (!edge.isEmpty()) done = TransferToDc(*dc, edge, nullptr, PATCOPY) && done;
  dc->state.brush = previous;
  return done;
}

void InvertRect(HDC handle, const RECT* rect) {
  if (DcObject* dc = DcOf(handle); dc && rect) TransferToDc(*dc, DcRectToDevice(*dc, *rect), nullptr, DSTINVERT);
}

void DrawFocusRect(HDC handle, const RECT* rect) {
  DcObject* dc = DcOf(handle);
  if (!dc || !rect) return;
  const QRect box = DcRectToDevice(*dc, *rect);
  if (box.isEmpty()) return;
  // Every other pixel of the frame is inverted, counted along the device grid.
  std::vector<QPoint> dots;
  auto add = [&](int x, int y) {
    // Dots are kept where x + y is even, so the pattern depends on the device position, not on the
    // rectangle's corner.
    if (((x + y) & 1) == 0) dots.emplace_back(x, y);
  };
  for (int x = box.left(); x <= box.right(); ++x) {
    add(x, box.top());
    // A one-row or one-column box would otherwise list the same pixels twice, and XOR would undo
    // them.
    if (box.bottom() != box.top()) add(x, box.bottom());
  }
  for (int y = box.top() + 1; y < box.bottom(); ++y) {
    add(box.left(), y);
    if (box.right() != box.left()) add(box.right(), y);
  }
  DcPainter painter(*dc);
  if (!painter.ok()) return;
  // XOR with white inverts each dot, which is why a second call restores the pixels.
  painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter->setPen(QPen(QColor(Qt::white), 1));
  painter->drawPoints(dots.data(), static_cast<int>(dots.size()));
  painter.MarkDrawn(box);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DcObject* dc = DcOf(handle);
  // 0xFFFFFFFF is returned for a missing DC, a painter that cannot be used, or a point outside the
  // drawable area.
  if (!dc) return 0xFFFFFFFF;
  DcPainter painter(*dc);
  if (!painter.ok()) return 0xFFFFFFFF;
  const QPoint p = DcToDevice(*dc, x, y);
  if (!DcDrawArea(*dc).contains(p)) return 0xFFFFFFFF;
  // DcColor gives the colour the surface can show (for instance, on a monochrome DC), and that
  // colour, not the one asked for, is what is returned.
  const QColor shown = DcColor(*dc, color);
  // Source composition writes the pixel as it is, so the DC's ROP2 has no effect on SetPixel.
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  painter->fillRect(QRect(p, QSize(1, 1)), shown);
  painter.MarkDrawn(QRect(p, QSize(1, 1)));
  return ColorRefFromQColor(shown);
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DcObject* dc = DcOf(handle);
  const QImage* image = dc ? DcImage(*dc) : nullptr;
  if (!image) return 0xFFFFFFFF;
  const QPoint p = DcToDevice(*dc, x, y);
  if (!DcDrawArea(*dc).contains(p)) return 0xFFFFFFFF;
  // Image-backed DCs are offset by origin within their image, as in StretchBlt; the bounds check
  // below applies to the offset point.
  const QPoint at = dc->target == DcTarget::Image ? p + dc->origin : p;
  if (!image->rect().contains(at)) return 0xFFFFFFFF;
  return ColorRefFromQColor(image->pixelColor(at));
}

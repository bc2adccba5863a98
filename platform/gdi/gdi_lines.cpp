// Lines with GDI's rules: end points left out, dash patterns, ROP2 codes.
#include <QPen>
#include <array>
#include <cstdlib>
#include <vector>

#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_draw_qt.h"

namespace {

// On and off runs (pixels) of the styled pens, starting with a run that is on.
std::vector<int> DashRuns(UINT style) {
  switch (style) {
    // Even positions are on runs and odd positions off runs; the periods are 24, 6, 24 and 24
    // pixels.
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    // Solid, null and any other style give no runs, which StrokeDevicePath treats as solid.
    default: return {};
  }
}

// Walks the pixels of a line from a to b, leaving out b (Bresenham).
template <typename Visit>
void WalkLine(QPoint a, QPoint b, Visit&& visit) {
  // Standard integer Bresenham: dy is kept negative and error is their sum; from (0,0) to (3,1)
  // the pixels visited are (0,0), (1,0) and (2,1), and a == b visits none.
  const int dx = std::abs(b.x() - a.x());
  const int dy = -std::abs(b.y() - a.y());
  const int sx = a.x() < b.x() ? 1 : -1;
  const int sy = a.y() < b.y() ? 1 : -1;
  int error = dx + dy;
  QPoint p = a;
  while (p != b) {
    visit(p);
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      p.rx() += sx;
    }
    if (e2 <= dx) {
      error += dx;
      p.ry() += sy;
    }
  }
}

const PenObject* DcPen(const DcObject& dc) { return PenOf(dc.state.pen); }

}  // namespace

QColor RopColor(const RopPlan& plan, const QColor& color) {
  // The pen or brush colour is put through the operation with a zero destination; the composition
  // mode then supplies the destination's part.
  return QColor::fromRgb(RopX(plan, color.rgb(), 0));
}

QBrush RopBrush(const RopPlan& plan, const QBrush& brush) {
  if (brush.style() == Qt::SolidPattern) return QBrush(RopColor(plan, brush.color()));
  // Solid colours and textures are transformed; other brush styles are passed through as they are.
  if (brush.style() != Qt::TexturePattern) return brush;
  QImage pattern = brush.textureImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < pattern.height(); ++y)
    for (int x = 0; x < pattern.width(); ++x)
      if (const QRgb p = pattern.pixel(x, y); qAlpha(p)) pattern.setPixel(x, y, RopX(plan, p, 0));
  QBrush result(pattern);
  result.setTransform(brush.transform());
  return result;
}

int DcPenWidth(const DcObject& dc) {
  const PenObject* pen = DcPen(dc);
  if (!pen || pen->log.lopnStyle == PS_NULL) return 0;
  // The logical width is scaled like an x length, and a zero width still draws one pixel.
  return std::max(1, DcLengthX(dc, pen->log.lopnWidth.x));
}

void StrokeDevicePath(DcObject& dc, DcPainter& painter, const QPolygon& points, bool closed,
                      int* phase) {
  const PenObject* pen = DcPen(dc);
  const int width = DcPenWidth(dc);
  const RopPlan plan = PlanRop2(dc.state.rop2);
  // Nothing is drawn and nothing is marked for a null pen, fewer than two points, or a raster
  // operation that is invalid or leaves the destination unchanged.
  if (!pen || width == 0 || points.size() < 2 || !plan.ok || plan.nop) return;
  painter->setCompositionMode(plan.mode);
  const QColor ink = RopColor(plan, DcColor(dc, pen->log.lopnColor));
  // The drawn area is padded by the full pen width on every side, which covers a round cap that
  // reaches half the width beyond the path.
  painter.MarkDrawn(points.boundingRect().adjusted(-width, -width, width, width));
  // Pens wider than one pixel ignore the dash style and, in this branch, leave the end point in.
  if (width > 1) {
    // Wide pens are solid, centred on the path, with round ends and joins.
    painter->setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    if (closed) {
      painter->drawPolygon(points);
    } else {
      painter->drawPolyline(points);
    }
    return;
  }
  const std::vector<int> runs = DashRuns(pen->log.lopnStyle);
  std::vector<QPoint> on;
  std::vector<QPoint> off;
  int period = 0;
  for (int length : runs) period += length;
  // A carried phase is reduced modulo the period; without a phase, or for a solid pen, the pattern
  // starts at its first on run.
  int position = phase && period ? *phase % period : 0;
  auto visit = [&](const QPoint& p) {
    if (runs.empty()) {
      on.push_back(p);
      return;
    }
    // Which run of the pattern this pixel falls in.
    int offset = position;
    size_t run = 0;
    while (offset >= runs[run]) offset -= runs[run++];
    (run % 2 == 0 ? on : off).push_back(p);
    position = (position + 1) % period;
  };
  // Each segment leaves out its end point, which the next segment starts from, so every vertex is
  // visited once and an XOR line does not cancel itself at its joints.
  for (int i = 0; i + 1 < points.size(); ++i) WalkLine(points[i], points[i + 1], visit);
  // The closing segment ends at the first point, which was already visited, so a closed outline
  // also touches each pixel once.
  if (closed) WalkLine(points.back(), points.front(), visit);
  if (phase) *phase = position;
  painter->setPen(QPen(ink, 1));
  painter->drawPoints(on.data(), static_cast<int>(on.size()));
  // Off pixels are drawn only in OPAQUE mode, in the background colour through the same raster
  // operation; in TRANSPARENT mode the gaps keep the pixels already there.
  if (!off.empty() && dc.state.bkMode == OPAQUE) {
    painter->setPen(QPen(RopColor(plan, DcColor(dc, dc.state.bkColor)), 1));
    painter->drawPoints(off.data(), static_cast<int>(off.size()));
  }
}

void FillDevicePath(DcObject& dc, DcPainter& painter, const QPainterPath& path) {
  const QBrush brush = DcQBrush(dc, dc.state.brush);
  const RopPlan plan = PlanRop2(dc.state.rop2);
  // A null brush, an invalid or no-op raster operation, or an empty path draws nothing and marks
  // nothing.
  if (brush.style() == Qt::NoBrush || !plan.ok || plan.nop || path.isEmpty()) return;
  painter->setCompositionMode(plan.mode);
  // Only the brush fills here; outlines are drawn separately by StrokeDevicePath.
  painter->setPen(Qt::NoPen);
  painter->setBrush(RopBrush(plan, brush));
  painter->drawPath(path);
  painter.MarkDrawn(path.boundingRect().toAlignedRect());
}

BOOL LineTo(HDC handle, int x, int y) {
  DcObject* dc = DcOf(handle);
  if (!dc) return FALSE;
  const QPoint from = DcToDevice(*dc, dc->state.position.x(), dc->state.position.y());
  // The current position moves to the new point before the painter is checked, so it advances even
  // when nothing can be drawn.
  dc->state.position = QPoint(x, y);
  DcPainter painter(*dc);
  if (!painter.ok()) return FALSE;
  // The DC's dash phase carries over, so a dashed line drawn as several LineTo calls keeps its
  // pattern running across them.
  StrokeDevicePath(*dc, painter, QPolygon({from, DcToDevice(*dc, x, y)}), false, &dc->dashPhase);
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  DcObject* dc = DcOf(handle);
  if (!dc || !points || count < 2) return FALSE;
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << DcToDevice(*dc, points[i].x, points[i].y);
  DcPainter painter(*dc);
  if (!painter.ok()) return FALSE;
  // No phase is passed, so each Polyline starts its dash pattern afresh, and the DC's current
  // position is neither read nor changed.
  StrokeDevicePath(*dc, painter, polygon, false);
  return TRUE;
}

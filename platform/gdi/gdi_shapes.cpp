// Filled shapes: the brush fills the inside, the pen draws the outline inside
// the bounding box (left..right-1, top..bottom-1).
#include <QPen>
#include <cmath>
#include <numbers>

#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_draw_qt.h"

namespace {

enum class Curve { Arc, Pie, Chord };

// The outline of an ellipse-based shape in the box (device pixels, right and
// bottom inclusive), drawn by Qt with the DC's pen colour and raster
// operation; a styled pen uses its dash pattern with the background colour
// in its gaps when opaque.
void StrokeCurve(DcObject& dc, DcPainter& painter, const QPainterPath& path) {
  const PenObject* pen = PenOf(dc.state.pen);
  const int width = DcPenWidth(dc);
  const RopPlan plan = PlanRop2(dc.state.rop2);
  if (!pen || width == 0 || !plan.ok || plan.nop) return;
  painter->setCompositionMode(plan.mode);
  painter->setBrush(Qt::NoBrush);
  const UINT style = pen->log.lopnStyle;
  const bool styled = width == 1 && style >= PS_DASH && style <= PS_DASHDOTDOT;
  if (styled && dc.state.bkMode == OPAQUE) {
    painter->setPen(QPen(RopColor(plan, DcColor(dc, dc.state.bkColor)), 1));
    painter->drawPath(path);
  }
  QPen qpen(RopColor(plan, DcColor(dc, pen->log.lopnColor)), width, Qt::SolidLine, Qt::FlatCap,
            Qt::RoundJoin);
  if (styled) {
    static const QList<qreal> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6},
        kDashDotDot{9, 3, 3, 3, 3, 3};
    qpen.setDashPattern(style == PS_DASH ? kDash
                        : style == PS_DOT ? kDot
                        : style == PS_DASHDOT ? kDashDot
                                              : kDashDotDot);
  }
  painter->setPen(qpen);
  painter->drawPath(path);
  painter.MarkDrawn(path.boundingRect().toAlignedRect().adjusted(-width, -width, width, width));
}

// The box a shape's outline runs along: inside-frame pens keep their whole
// width inside the bounding box.
QRectF OutlineBox(const DcObject& dc, const QRect& box) {
  const PenObject* pen = PenOf(dc.state.pen);
  const int width = DcPenWidth(dc);
  const qreal inset = pen && pen->log.lopnStyle == PS_INSIDEFRAME && width > 1 ? width / 2 : 0;
  return QRectF(box).adjusted(inset, inset, -inset, -inset);
}

// The angle (Qt's degrees, counter-clockwise from 3 o'clock) of the ray from
// the box's centre towards a point, measured on the ellipse's own proportions.
qreal RayAngle(const QRectF& box, QPoint point) {
  const QPointF c = box.center();
  const qreal rx = std::max<qreal>(1, box.width() / 2);
  const qreal ry = std::max<qreal>(1, box.height() / 2);
  return std::atan2(-(point.y() - c.y()) / ry, (point.x() - c.x()) / rx) * 180 / std::numbers::pi;
}

BOOL DrawCurve(HDC handle, const RECT& rect, int x3, int y3, int x4, int y4, Curve curve) {
  DcObject* dc = DcOf(handle);
  if (!dc) return FALSE;
  const QRect box = DcRectToDevice(*dc, rect);
  if (box.width() < 1 || box.height() < 1) return FALSE;
  DcPainter painter(*dc);
  if (!painter.ok()) return FALSE;
  const QRectF frame = OutlineBox(*dc, box.adjusted(0, 0, -1, -1));
  const qreal start = RayAngle(frame, DcToDevice(*dc, x3, y3));
  qreal sweep = RayAngle(frame, DcToDevice(*dc, x4, y4)) - start;
  if (sweep <= 0) sweep += 360;
  QPainterPath path;
  path.arcMoveTo(frame, start);
  const QPointF startPoint = path.currentPosition();
  if (curve == Curve::Pie) {
    path = QPainterPath(frame.center());
    path.lineTo(startPoint);
  }
  path.arcTo(frame, start, sweep);
  if (curve != Curve::Arc) {
    path.closeSubpath();
    FillDevicePath(*dc, painter, path);
  }
  StrokeCurve(*dc, painter, path);
  return TRUE;
}

}  // namespace

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DcObject* dc = DcOf(handle);
  if (!dc) return FALSE;
  const QRect box = DcRectToDevice(*dc, RECT{left, top, right, bottom});
  if (box.width() < 1 || box.height() < 1) return FALSE;
  DcPainter painter(*dc);
  if (!painter.ok()) return FALSE;
  const int width = DcPenWidth(*dc);
  QPainterPath inside;
  if (width == 0) {
    // Without a pen GDI fills one pixel less on the right and at the bottom.
    inside.addRect(QRectF(box).adjusted(0, 0, -1, -1));
  } else {
    inside.addRect(QRectF(box).adjusted(width, width, -width, -width));
  }
  FillDevicePath(*dc, painter, inside);
  if (width > 0) {
    // The outline runs through the corner pixels (right and bottom inclusive).
    const QRect frame = width > 1 ? OutlineBox(*dc, box).toRect() : box;
    const QPolygon corners({frame.topLeft(), frame.topRight(), frame.bottomRight(),
                            frame.bottomLeft()});
    StrokeDevicePath(*dc, painter, corners, true);
  }
  return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int ellipseWidth,
               int ellipseHeight) {
  DcObject* dc = DcOf(handle);
  if (!dc) return FALSE;
  const QRect box = DcRectToDevice(*dc, RECT{left, top, right, bottom});
  if (box.width() < 1 || box.height() < 1) return FALSE;
  DcPainter painter(*dc);
  if (!painter.ok()) return FALSE;
  const QRectF frame = OutlineBox(*dc, box.adjusted(0, 0, -1, -1));
  QPainterPath path;
  path.addRoundedRect(frame, DcLengthX(*dc, ellipseWidth) / 2.0, DcLengthY(*dc, ellipseHeight) / 2.0);
  FillDevicePath(*dc, painter, path);
  StrokeCurve(*dc, painter, path);
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  DcObject* dc = DcOf(handle);
  if (!dc) return FALSE;
  const QRect box = DcRectToDevice(*dc, RECT{left, top, right, bottom});
  if (box.width() < 1 || box.height() < 1) return FALSE;
  DcPainter painter(*dc);
  if (!painter.ok()) return FALSE;
  QPainterPath path;
  path.addEllipse(OutlineBox(*dc, box.adjusted(0, 0, -1, -1)));
  FillDevicePath(*dc, painter, path);
  StrokeCurve(*dc, painter, path);
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
  DcObject* dc = DcOf(handle);
  if (!dc || !points || count < 2) return FALSE;
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << DcToDevice(*dc, points[i].x, points[i].y);
  DcPainter painter(*dc);
  if (!painter.ok()) return FALSE;
  QPainterPath path;
  path.addPolygon(QPolygonF(polygon));
  path.closeSubpath();
  path.setFillRule(dc->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  FillDevicePath(*dc, painter, path);
  StrokeDevicePath(*dc, painter, polygon, true);
  return TRUE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
  return DrawCurve(dc, RECT{left, top, right, bottom}, x3, y3, x4, y4, Curve::Arc);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
  return DrawCurve(dc, RECT{left, top, right, bottom}, x3, y3, x4, y4, Curve::Pie);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
  return DrawCurve(dc, RECT{left, top, right, bottom}, x3, y3, x4, y4, Curve::Chord);
}

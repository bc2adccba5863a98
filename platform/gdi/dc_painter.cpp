// A DC's drawing surface: its image or painter, its draw area and colours.
#include "platform/gdi/dc_state_qt.h"

// A memory DC draws on the image of the bitmap currently selected into it; with none selected or a
// stale handle the result is nullptr.
QImage* DcImage(DcObject& dc) {
  switch (dc.target) {
    case DcTarget::Image: return dc.image;
    case DcTarget::Memory: {
      BitmapObject* bitmap = BitmapOf(dc.state.bitmap);
      return bitmap ? &bitmap->image : nullptr;
    }
    default: return nullptr;
  }
}

bool DcIsMono(const DcObject& dc) {
  const BitmapObject* bitmap =
      dc.target == DcTarget::Memory ? BitmapOf(dc.state.bitmap) : nullptr;
  return bitmap && bitmap->mono;
}

QSize DcSurfaceSize(const DcObject& dc) {
  switch (dc.target) {
    // An Image target is as large as the bounding box of its limit; translating it into device
    // coordinates moves the box but keeps its size.
    case DcTarget::Image: return dc.limit.boundingRect().translated(-dc.origin).size();
    case DcTarget::Memory: {
      const BitmapObject* bitmap = BitmapOf(dc.state.bitmap);
      return bitmap ? bitmap->image.size() : QSize();
    }
    case DcTarget::Painter: return dc.device ? QSize(dc.device->width(), dc.device->height()) : QSize();
    case DcTarget::Info: return QSize();
  }
  return QSize();
}

QRegion DcDrawArea(const DcObject& dc) {
  QRegion area;
  switch (dc.target) {
    // The limit is kept in image coordinates and is shifted by -origin into device coordinates.
    case DcTarget::Image: area = dc.limit.translated(-dc.origin); break;
    case DcTarget::Memory:
    case DcTarget::Painter: area = QRegion(QRect(QPoint(0, 0), DcSurfaceSize(dc))); break;
    case DcTarget::Info: break;
  }
  // The clip is intersected last, so it can only narrow the area.
  return dc.state.clip ? area.intersected(*dc.state.clip) : area;
}

QColor DcColor(const DcObject& dc, COLORREF color) {
  // Only the low 24 bits, the colour itself, are used.
  const QColor qcolor = QColorFromColorRef(color & 0x00FFFFFF);
  if (!DcIsMono(dc)) return qcolor;
  // A monochrome surface shows light colours white and dark ones black.
  const int sum = qcolor.red() + qcolor.green() + qcolor.blue();
  // The threshold is about half of the maximum sum of 765: (128, 128, 128) sums to 384 and shows
  // white, while (127, 128, 128) shows black.
  return sum >= 384 ? QColor(Qt::white) : QColor(Qt::black);
}

DcPainter::DcPainter(DcObject& dc) : dc_(dc) {
  switch (dc.target) {
    case DcTarget::Image:
    case DcTarget::Memory: {
      QImage* image = DcImage(dc);
      // If the image cannot be painted, painter_ stays null, ok() returns false and the destructor
      // does nothing.
      if (!image || image->isNull() || !own_.begin(image)) return;
      painter_ = &own_;
      // Image targets move device (0, 0) to origin in the window image; a memory bitmap's device
      // origin is its own corner.
      painter_->translate(dc.target == DcTarget::Image ? dc.origin : QPoint());
      break;
    }
    case DcTarget::Painter:
      if (!dc.painter || !dc.painter->isActive()) return;
      painter_ = dc.painter;
      // The caller's painter is borrowed, so its state is saved here and restored by the
      // destructor.
      painter_->save();
      break;
    case DcTarget::Info:
      return;
  }
  painter_->setRenderHint(QPainter::Antialiasing, false);
  // A borrowed painter keeps the clip it already has, such as a paint event's update region, and
  // intersects it; an owned painter replaces its clip.
  painter_->setClipRegion(DcDrawArea(dc), dc.target == DcTarget::Painter ? Qt::IntersectClip
                                                                       : Qt::ReplaceClip);
}

DcPainter::~DcPainter() {
  if (painter_ == &own_) {
    own_.end();
  } else if (painter_) {
    painter_->restore();
  }
}

void DcPainter::MarkDrawn(const QRect& deviceRect) {
  // Only DCs with an owner widget record drawn areas; Image targets convert to image coordinates
  // by adding the origin.
  if (dc_.owner)
    dc_.drawn += deviceRect.translated(dc_.target == DcTarget::Image ? dc_.origin : QPoint());
}

QBrush DcQBrush(const DcObject& dc, HBRUSH handle) {
  const BrushObject* brush = BrushOf(handle);
  if (!brush) return Qt::NoBrush;
  QImage pattern;
  switch (brush->log.lbStyle) {
    case BS_SOLID: return QBrush(DcColor(dc, brush->log.lbColor));
    case BS_HATCHED: {
      // The gaps between hatch lines take the background colour when opaque.
      pattern = QImage(8, 8, QImage::Format_ARGB32);
      pattern.fill(dc.state.bkMode == OPAQUE ? DcColor(dc, dc.state.bkColor) : Qt::transparent);
      const QColor ink = DcColor(dc, brush->log.lbColor);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          if (qAlpha(brush->pattern.pixel(x, y))) pattern.setPixel(x, y, ink.rgb());
      break;
    }
    case BS_PATTERN: {
      pattern = brush->pattern;
      if (brush->monoPattern) {
        // A monochrome pattern maps pixels with red 0 to the text colour and all others to the
        // background colour.
        const QRgb zero = DcColor(dc, dc.state.textColor).rgb();
        const QRgb one = DcColor(dc, dc.state.bkColor).rgb();
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, qRed(pattern.pixel(x, y)) ? one : zero);
      } else if (DcIsMono(dc)) {
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, DcColor(dc, ColorRefFromQColor(pattern.pixel(x, y))).rgb());
      }
      break;
    }
    default: return Qt::NoBrush;
  }
  QBrush qbrush(pattern);
  // The translation anchors the tiled pattern at the DC's brush origin.
  qbrush.setTransform(QTransform::fromTranslate(dc.state.brushOrg.x(), dc.state.brushOrg.y()));
  return qbrush;
}

// The widget that hosts a window of our own classes (Qt side; platform .cpp
// files only).
//
// It keeps the window's client area in an image: every device context on the
// window draws there, and the widget shows the image and the window's frame
// when Qt paints it. A paint while the window has an update region first
// sends WM_PAINT, so the image is current.
//
// The image costs what can be shown, not what the window measures: it is
// kept only while the widget is visible and the run is not headless, and
// only for the part of the client area that lies on the screens (a tool may
// be 10000 x 10000 pixels). Drawing elsewhere goes nowhere and succeeds, as
// drawing off the screen does; while no part is kept, a one-pixel image that
// no DC may draw on stands in.
// When the image comes to cover more of the client area, the window is asked
// to paint what it newly covers.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "platform/win_types.h"

class HostWidget : public QWidget {
 public:
  HostWidget(HWND hwnd, QWidget* parent);

  HWND hwnd() const { return hwnd_; }
  // The image, the part of the client area it holds (empty while none is
  // kept) and where the image's (0, 0) lies in the client area.
  QImage& image() { return image_; }
  QRect heldArea() const { return held_; }
  QPoint imageOrigin() const { return held_.topLeft(); }
  // Fits the image to the part of the client area that can be shown now,
  // keeping the pixels the old and the new image share.
  void FitImage();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void PaintFrame(QPainter& painter);
  QRect ShownClientArea() const;

  HWND hwnd_;
  QImage image_;
  QRect held_;
};

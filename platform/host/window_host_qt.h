// The widget that hosts a window of our own classes (Qt side; platform .cpp
// files only).
//
// It keeps the window's client area in an image: every device context on the
// window draws there, and the widget shows the image and the window's frame
// when Qt paints it. A paint while the window has an update region first
// sends WM_PAINT, so the image is current.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/win_types.h"

class HostWidget : public QWidget {
 public:
  HostWidget(HWND hwnd, QWidget* parent);

  HWND hwnd() const { return hwnd_; }
  QImage& image() { return image_; }
  // Makes the image the client area's size, keeping what it shows.
  void ResizeImage(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void PaintFrame(QPainter& painter);

  HWND hwnd_;
  QImage image_;
};

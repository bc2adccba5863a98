/*
 * Copies a buffer of 0xAARRGGBB pixels, top row first, into a QImage one pixel at a time and saves
 * it to the host path as PNG.
 */
#include "platform/gdi/png_file.h"

#include <QImage>
#include <QString>

bool WritePngFile(const std::string& host_path, int width, int height, std::span<const std::uint32_t> argb) {
  // The size is multiplied as size_t rather than int; a 3 x 2 picture must come with exactly 6
  // pixels.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, argb[static_cast<std::size_t>(y) * width + x]);
  return image.save(QString::fromStdString(host_path), "PNG");
}

// Device-dependent bitmaps and icons.
#include "platform/gdi/bitmap.h"

#include <cstring>

#include "platform/gdi/dc_state_qt.h"
#include "platform/gdi/gdi_draw.h"

// The 16-entry palette that 4-bit pixel values index in UnpackBits; every entry has full alpha to
// match Format_RGB32.
const QRgb kStandardColors[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
    0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
    0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

namespace {

// Rounds a row up to whole 16-bit words: width 10 at 1 bit gives (10+15)/16*2 = 2 bytes, width 17
// gives 4, and width 3 at 32 bits gives 12.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 15) / 16 * 2; }

// Every stored bitmap exchanges bits at 1 or 32 bits per pixel; 4 bits reach UnpackBits only from
// CreateIcon.
int BitsPerPixel(const BitmapObject& bitmap) { return bitmap.mono ? 1 : 32; }

// Reads rows of device bits (1, 4 or 32 bits per pixel) into an image; rows
// beyond the byte count are left as they are.
void UnpackBits(QImage& image, int bitsPerPixel, const BYTE* bits, size_t count) {
  const int rowBytes = RowBytes(image.width(), bitsPerPixel);
  for (int y = 0; y < image.height(); ++y) {
    // Only whole rows are read: with 2-byte rows and count 5, rows 0 and 1 are unpacked and row 2
    // (which would need 6 bytes) stops the loop.
    if (static_cast<size_t>(y + 1) * rowBytes > count) break;
    const BYTE* row = bits + static_cast<size_t>(y) * rowBytes;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      switch (bitsPerPixel) {
        // The most significant bit is the leftmost pixel: x = 9 reads byte 1, bit 6, and a set bit
        // becomes white.
        case 1: out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFFFu : 0xFF000000u; break;
        // An even x takes the high nibble: x = 3 reads the low nibble of byte 1.
        case 4: out[x] = kStandardColors[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]; break;
        default:
          // Device bytes are blue, green, red, then a fourth byte that is ignored.
          out[x] = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
          break;
      }
    }
  }
}

}  // namespace

// Monochrome and colour bitmaps alike are stored as black-filled RGB32 images; mono is only a flag
// that decides the exchange format.
std::unique_ptr<BitmapObject> MakeBitmap(int width, int height, bool mono) {
  auto object = std::make_unique<BitmapObject>();
  object->image = QImage(width, height, QImage::Format_RGB32);
  object->image.fill(Qt::black);
  object->mono = mono;
  return object;
}

// The depth is planes times bits, so 1x32 and 4x8 are both accepted as a colour bitmap; sides run
// from 1 to 32767.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  const UINT depth = planes * bitsPerPixel;
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || (depth != 1 && depth != 32))
    return 0;
  auto object = MakeBitmap(width, height, depth == 1);
  // A null image means the pixel buffer could not be allocated.
  if (object->image.isNull()) return 0;
  // The count covers the whole image, so every row is unpacked from bits; without bits the bitmap
  // stays black.
  if (bits)
    UnpackBits(object->image, static_cast<int>(depth), static_cast<const BYTE*>(bits),
               static_cast<size_t>(RowBytes(width, static_cast<int>(depth))) * height);
  return AddGdiObject(std::move(object));
}

// A null BITMAP gives 0 rather than a bitmap.
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap) {
  return bitmap ? CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes,
                               bitmap->bmBitsPixel, bitmap->bmBits)
                : 0;
}

// A stale DC gives 0; otherwise DcIsMono picks between 1 and 32 bits, and no initial bits are
// passed.
HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  const DcObject* dc = DcOf(handle);
  if (!dc) return 0;
  return CreateBitmap(width, height, 1, DcIsMono(*dc) ? 1 : 32, nullptr);
}

// No discarding is done: this is the same bitmap that CreateCompatibleBitmap makes.
HBITMAP CreateDiscardableBitmap(HDC dc, int width, int height) {
  return CreateCompatibleBitmap(dc, width, height);
}

// Packs the image back row by row into the exchange format and returns the number of bytes
// written, which can end inside a row: for a 16x2 mono bitmap (2-byte rows) and count 3 it writes
// row 0 and one byte of row 1, then returns 3.
LONG GetBitmapBits(HBITMAP handle, LONG count, void* bits) {
  const BitmapObject* bitmap = BitmapOf(handle);
  if (!bitmap || !bits || count <= 0) return 0;
  const int depth = BitsPerPixel(*bitmap);
  const int rowBytes = RowBytes(bitmap->image.width(), depth);
  std::vector<BYTE> row(static_cast<size_t>(rowBytes));
  LONG copied = 0;
  auto* out = static_cast<BYTE*>(bits);
  for (int y = 0; y < bitmap->image.height() && copied < count; ++y) {
    // Clearing the row each time leaves padding bytes and unset mono bits at 0.
    std::fill(row.begin(), row.end(), 0);
    const auto* in = reinterpret_cast<const QRgb*>(bitmap->image.constScanLine(y));
    for (int x = 0; x < bitmap->image.width(); ++x) {
      if (depth == 1) {
        // Any pixel with a non-zero colour becomes a 1 bit, so only pure black gives 0.
        if (in[x] & 0xFFFFFF) row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
      } else {
        // The fourth byte of each pixel stays 0.
        row[x * 4] = static_cast<BYTE>(qBlue(in[x]));
        row[x * 4 + 1] = static_cast<BYTE>(qGreen(in[x]));
        row[x * 4 + 2] = static_cast<BYTE>(qRed(in[x]));
      }
    }
    const LONG n = std::min<LONG>(rowBytes, count - copied);
    std::memcpy(out + copied, row.data(), static_cast<size_t>(n));
    copied += n;
  }
  return copied;
}

// Returns count capped at the whole image size: a 16x2 mono bitmap (4 bytes) given count 10
// returns 4.
LONG SetBitmapBits(HBITMAP handle, DWORD count, const void* bits) {
  BitmapObject* bitmap = BitmapOf(handle);
  if (!bitmap || !bits) return 0;
  const int depth = BitsPerPixel(*bitmap);
  UnpackBits(bitmap->image, depth, static_cast<const BYTE*>(bits), count);
  const LONG whole = RowBytes(bitmap->image.width(), depth) * bitmap->image.height();
  return std::min<LONG>(whole, static_cast<LONG>(count));
}

// ---- Icons ------------------------------------------------------------------

HICON CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bitsPerPixel,
                 const void* andBits, const void* xorBits) {
  // Icons accept 1, 4 or 32 bits per pixel and sides up to 256, and both masks are required.
  const int depth = planes * bitsPerPixel;
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || !andBits || !xorBits ||
      (depth != 1 && depth != 4 && depth != 32))
    return 0;
  auto icon = std::make_unique<IconObject>();
  // Neither image is filled here, because the counts passed below cover every row and UnpackBits
  // writes them all.
  icon->andMask = QImage(width, height, QImage::Format_RGB32);
  icon->xorImage = QImage(width, height, QImage::Format_RGB32);
  // The AND mask is read at 1 bit, so its 1 bits become white pixels, which keep the screen under
  // the AND raster operation, while 0 bits become black and clear it.
  UnpackBits(icon->andMask, 1, static_cast<const BYTE*>(andBits),
             static_cast<size_t>(RowBytes(width, 1)) * height);
  UnpackBits(icon->xorImage, depth, static_cast<const BYTE*>(xorBits),
             static_cast<size_t>(RowBytes(width, depth)) * height);
  return AddGdiObject(std::move(icon));
}

BOOL DestroyIcon(HICON handle) {
  const IconObject* icon = IconOf(handle);
  // Stale handles and stock icons are refused with FALSE.
  if (!icon || icon->stock) return FALSE;
  GdiTable().Remove(handle);
  return TRUE;
}

BOOL DrawIcon(HDC handle, int x, int y, HICON iconHandle) {
  DcObject* dc = DcOf(handle);
  const IconObject* icon = IconOf(iconHandle);
  if (!dc || !icon) return FALSE;
  // The mask is ANDed onto the screen, then the image is XORed onto that.
  DcPainter painter(*dc);
  if (!painter.ok()) return FALSE;
  // The position is mapped from logical to device coordinates before drawing.
  const QPoint at = DcToDevice(*dc, x, y);
  // The order matters: the mask is ANDed first so the XOR image then lands on the cleared or
  // preserved pixels.
  painter->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter->drawImage(at, icon->andMask);
  painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter->drawImage(at, icon->xorImage);
  painter.MarkDrawn(QRect(at, icon->andMask.size()));
  return TRUE;
}

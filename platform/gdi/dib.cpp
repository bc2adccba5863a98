// Device-independent bitmaps to and from images.
#include "platform/gdi/dib.h"

#include <cstring>
#include <vector>

#include "platform/gdi/dc_state_qt.h"
#include "platform/gdi/gdi_draw_qt.h"

namespace {

// Accepts uncompressed 1, 4, 8, 24 and 32 bits per pixel, plus RLE8 at 8 bits and RLE4 at 4 bits.
// Width must be positive, and a negative (top-down) height is allowed; both are limited to 32767
// in size.
bool Supported(const BITMAPINFOHEADER& h) {
  const bool rle = (h.biCompression == BI_RLE8 && h.biBitCount == 8) ||
                   (h.biCompression == BI_RLE4 && h.biBitCount == 4);
  const bool depth = h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 ||
                     h.biBitCount == 24 || h.biBitCount == 32;
  return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biWidth > 0 && h.biWidth <= 32767 &&
         h.biHeight != 0 && h.biHeight >= -32767 && h.biHeight <= 32767 && depth &&
         (h.biCompression == BI_RGB || rle);
}

// The colour table starts biSize bytes after the header begins, so a larger header is skipped; its
// entries are RGBQUAD in blue, green, red order.
std::vector<QRgb> Palette(const BITMAPINFO& info) {
  std::vector<QRgb> palette(static_cast<size_t>(DibColorCount(info.bmiHeader)));
  const auto* colors = reinterpret_cast<const RGBQUAD*>(
      reinterpret_cast<const BYTE*>(&info) + info.bmiHeader.biSize);
  for (size_t i = 0; i < palette.size(); ++i)
    palette[i] = qRgb(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
  return palette;
}

// Expands run-length encoded data into one byte (palette index) per pixel,
// bottom row first. Runs that leave the image are cut off.
std::vector<BYTE> DecodeRle(const BITMAPINFOHEADER& h, const BYTE* data) {
  const int width = h.biWidth;
  const int height = std::abs(h.biHeight);
  std::vector<BYTE> pixels(static_cast<size_t>(width) * height, 0);
  const bool four = h.biCompression == BI_RLE4;
  const size_t size = h.biSizeImage;
  size_t at = 0;
  int x = 0;
  int y = 0;
  // Pixels past the width or height are dropped, but x still advances, so the rest of the same run
  // stays in its place.
  auto put = [&](BYTE index) {
    if (x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = index;
    ++x;
  };
  // Each step reads a count byte and a value byte: a nonzero count repeats the value, and a zero
  // count is an escape chosen by the value.
  while (at + 1 < size && y < height) {
    const BYTE count = data[at];
    const BYTE value = data[at + 1];
    at += 2;
    if (count > 0) {
      // In RLE4 a repeated byte holds two alternating indices, high nibble first: count 3 with
      // 0x12 gives 1, 2, 1.
      for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
    } else if (value == 0) {
      // Escape 0 ends the line, 1 ends the bitmap, and 2 moves right and up by the next two bytes.
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (at + 1 >= size) break;
      x += data[at];
      y += data[at + 1];
      at += 2;
    } else {
      // Any other escape value is a count of literal indices that follow; RLE4 packs two of them
      // per byte.
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (at + bytes > size) break;
      for (int i = 0; i < value; ++i)
        put(four ? (i % 2 ? data[at + i / 2] & 0x0F : data[at + i / 2] >> 4) : data[at + i]);
      // For example, 5 RLE4 pixels take 3 bytes, and the read position advances by 4.
      at += (bytes + 1) & ~size_t{1};  // absolute runs are padded to words
    }
  }
  return pixels;
}

// The DIB as a top-down RGB32 image (null for an unsupported one).
QImage DecodeDib(const BITMAPINFO& info, const void* bits, UINT usage) {
  const BITMAPINFOHEADER& h = info.bmiHeader;
  // Only DIB_RGB_COLORS is decoded; any other usage gives a null image.
  if (!bits || usage != DIB_RGB_COLORS || !Supported(h)) return QImage();
  const int width = h.biWidth;
  const int height = std::abs(h.biHeight);
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  const std::vector<QRgb> palette = Palette(info);
  auto color = [&](int index) {
    // Indices past the end of the colour table give opaque black.
    return static_cast<size_t>(index) < palette.size() ? palette[static_cast<size_t>(index)]
                                                       : 0xFF000000u;
  };
  const auto* data = static_cast<const BYTE*>(bits);
  const bool rle = h.biCompression != BI_RGB;
  const std::vector<BYTE> expanded = rle ? DecodeRle(h, data) : std::vector<BYTE>();
  const DWORD rowBytes = DibRowBytes(h);
  for (int row = 0; row < height; ++row) {
    const int y = h.biHeight > 0 ? height - 1 - row : row;  // image row of this DIB row
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (rle) {
      // The RLE buffer is in DIB row order, so it is indexed by row, not by y.
      for (int x = 0; x < width; ++x) out[x] = color(expanded[static_cast<size_t>(row) * width + x]);
      continue;
    }
    const BYTE* in = data + static_cast<size_t>(row) * rowBytes;
    for (int x = 0; x < width; ++x) {
      switch (h.biBitCount) {
        // Bits are read most significant first, so x 10 is bit 5 of byte 1; in 4-bit data, even x
        // values use the high nibble.
        case 1: out[x] = color((in[x / 8] >> (7 - x % 8)) & 1); break;
        case 4: out[x] = color((in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F); break;
        case 8: out[x] = color(in[x]); break;
        // DIB pixels store blue, green, red; the fourth byte of 32-bit pixels is ignored.
        case 24: out[x] = qRgb(in[x * 3 + 2], in[x * 3 + 1], in[x * 3]); break;
        default: out[x] = qRgb(in[x * 4 + 2], in[x * 4 + 1], in[x * 4]); break;
      }
    }
  }
  return image;
}

// Puts colours on a monochrome bitmap as black or white.
void FitToBitmap(const BitmapObject& bitmap, QImage& image) {
  if (!bitmap.mono) return;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      row[x] = qRed(row[x]) + qGreen(row[x]) + qBlue(row[x]) >= 384 ? 0xFFFFFFFFu : 0xFF000000u;
  }
}

// The nearest of the 16 standard colours.
int NearestStandard(QRgb c) {
  int best = 0;
  int bestDistance = 1 << 30;
  // Uses squared RGB distance; on a tie the lower index is kept because the comparison is strict.
  for (int i = 0; i < 16; ++i) {
    const int dr = qRed(c) - qRed(kStandardColors[i]);
    const int dg = qGreen(c) - qGreen(kStandardColors[i]);
    const int db = qBlue(c) - qBlue(kStandardColors[i]);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

DWORD DibRowBytes(const BITMAPINFOHEADER& h) {
  // Rows are padded to 32 bits: width 10 at 24 bits is 240 bits, rounded up to 32 bytes; at 1 bit
  // it is 4 bytes.
  return (static_cast<DWORD>(std::max(0, h.biWidth)) * h.biBitCount + 31) / 32 * 4;
}

DWORD DibImageBytes(const BITMAPINFOHEADER& h) {
  // Compressed images have no fixed row size, so the header's biSizeImage is taken as given.
  if (h.biCompression != BI_RGB) return h.biSizeImage;
  return DibRowBytes(h) * static_cast<DWORD>(std::abs(h.biHeight));
}

int DibColorCount(const BITMAPINFOHEADER& h) {
  // More than 8 bits per pixel means no colour table. Otherwise biClrUsed counts only when it lies
  // between 1 and the full count, so 4 bits with biClrUsed 0 give 16 colours and with 6 give 6.
  if (h.biBitCount > 8) return 0;
  const int full = 1 << h.biBitCount;
  return h.biClrUsed > 0 && h.biClrUsed < static_cast<DWORD>(full) ? static_cast<int>(h.biClrUsed)
                                                                   : full;
}

HBITMAP CreateDIBitmap(HDC handle, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  const DcObject* dc = DcOf(handle);
  if (!dc || !header || header->biWidth <= 0 || header->biHeight == 0) return 0;
  QImage image;
  // Decoding comes before allocation, so a DIB that cannot be decoded returns 0 without making a
  // bitmap; without CBM_INIT the bitmap is left as MakeBitmap creates it.
  if (init & CBM_INIT) {
    if (!info) return 0;
    image = DecodeDib(*info, bits, usage);
    if (image.isNull()) return 0;
  }
  // The bitmap is monochrome exactly when the DC draws on a monochrome bitmap.
  auto bitmap = MakeBitmap(header->biWidth, std::abs(header->biHeight), DcIsMono(*dc));
  if (bitmap->image.isNull()) return 0;
  if (!image.isNull()) {
    // DecodeDib already returns a top-down image, so drawing it at (0, 0) puts the DIB's top line
    // at the bitmap's top.
    FitToBitmap(*bitmap, image);
    QPainter painter(&bitmap->image);
    painter.drawImage(0, 0, image);
  }
  return AddGdiObject(std::move(bitmap));
}

int SetDIBits(HDC, HBITMAP handle, UINT startScan, UINT numScans, const void* bits,
              const BITMAPINFO* info, UINT usage) {
  BitmapObject* bitmap = BitmapOf(handle);
  if (!bitmap || !info || numScans == 0) return 0;
  // Decode just the rows given, as a DIB of that height.
  std::vector<BYTE> band(info->bmiHeader.biSize + static_cast<size_t>(DibColorCount(info->bmiHeader)) * 4);
  std::memcpy(band.data(), info, band.size());
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(band.data());
  const bool bottomUp = header->biHeight > 0;
  header->biHeight = bottomUp ? static_cast<std::int32_t>(numScans) : -static_cast<std::int32_t>(numScans);
  QImage image = DecodeDib(*reinterpret_cast<const BITMAPINFO*>(band.data()), bits, usage);
  if (image.isNull()) return 0;
  FitToBitmap(*bitmap, image);
  const int height = bitmap->image.height();
  // In bottom-up data startScan counts from the bottom line: a 100-line bitmap with startScan 10
  // and numScans 20 gets the band at top 70.
  const int top = bottomUp ? height - static_cast<int>(startScan + numScans)
                           : static_cast<int>(startScan);
  QPainter painter(&bitmap->image);
  painter.drawImage(0, top, image);
  return static_cast<int>(numScans);
}

int GetDIBits(HDC, HBITMAP handle, UINT startScan, UINT numScans, void* bits, BITMAPINFO* info,
              UINT usage) {
  const BitmapObject* bitmap = BitmapOf(handle);
  if (!bitmap || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  // A zero bit count asks for the bitmap's own format: 1 bit for a monochrome bitmap, 24
  // otherwise.
  if (h.biBitCount == 0) h.biBitCount = bitmap->mono ? 1 : 24;
  if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 24 && h.biBitCount != 32) return 0;
  const int width = bitmap->image.width();
  const int height = bitmap->image.height();
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  // The header is rewritten to describe uncompressed bottom-up data at the bitmap's size, whatever
  // the caller passed.
  h.biHeight = height;
  h.biPlanes = 1;
  h.biCompression = BI_RGB;
  h.biClrUsed = 0;
  h.biClrImportant = 0;
  h.biSizeImage = DibImageBytes(h);
  auto* colors = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + h.biSize);
  for (int i = 0; i < DibColorCount(h); ++i) {
    // The colour table is black and white for 1 bit and the 16 standard colours for 4 bits; it is
    // written right after the header, so info must have room for it.
    const QRgb c = h.biBitCount == 1 ? (i ? 0xFFFFFFFFu : 0xFF000000u) : kStandardColors[i];
    colors[i] = RGBQUAD{static_cast<BYTE>(qBlue(c)), static_cast<BYTE>(qGreen(c)),
                        static_cast<BYTE>(qRed(c)), 0};
  }
  // With no bits buffer, only the header and colour table are filled in, and the bitmap's height
  // is returned.
  if (!bits) return height;
  const DWORD rowBytes = DibRowBytes(h);
  int copied = 0;
  // Scans past the bitmap's height are skipped, so the returned count can be less than numScans.
  for (UINT scan = startScan; scan < startScan + numScans && scan < static_cast<UINT>(height); ++scan) {
    BYTE* out = static_cast<BYTE*>(bits) + static_cast<size_t>(scan - startScan) * rowBytes;
    // Rows are zeroed first because 1-bit and 4-bit pixels are ORed in and the padding must be
    // zero; the fourth byte of 32-bit pixels also stays zero.
    std::memset(out, 0, rowBytes);
    // Scan 0 is the image's bottom line, matching the positive biHeight written above.
    const auto* in = reinterpret_cast<const QRgb*>(bitmap->image.constScanLine(height - 1 - static_cast<int>(scan)));
    for (int x = 0; x < width; ++x) {
      switch (h.biBitCount) {
        case 1:
          if (qRed(in[x]) + qGreen(in[x]) + qBlue(in[x]) >= 384) out[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
          break;
        case 4: out[x / 2] |= static_cast<BYTE>(NearestStandard(in[x]) << (x % 2 ? 0 : 4)); break;
        default: {
          const int step = h.biBitCount / 8;
          out[x * step] = static_cast<BYTE>(qBlue(in[x]));
          out[x * step + 1] = static_cast<BYTE>(qGreen(in[x]));
          out[x * step + 2] = static_cast<BYTE>(qRed(in[x]));
          break;
        }
      }
    }
    ++copied;
  }
  return copied;
}

int StretchDIBits(HDC handle, int destX, int destY, int destWidth, int destHeight, int srcX,
                  int srcY, int srcWidth, int srcHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  DcObject* dc = DcOf(handle);
  if (!dc || !info) return 0;
  const QImage image = DecodeDib(*info, bits, usage);
  if (image.isNull() || srcWidth == 0 || srcHeight == 0) return 0;
  // In bottom-up DIBs srcY counts from the bottom: a 100-line DIB with srcY 10 and srcHeight 20
  // gives top 70.
  const int top = info->bmiHeader.biHeight > 0 ? image.height() - srcY - std::abs(srcHeight) : srcY;
  QImage pixels = image.copy(QRect(srcX, top, std::abs(srcWidth), std::abs(srcHeight)));
  const QRect dest = DcRectToDevice(*dc, RECT{destX, destY, destX + destWidth, destY + destHeight});
  if (dest.isEmpty()) return 0;
  // When the destination and source sizes have opposite signs on an axis, that axis is mirrored;
  // two negative signs cancel.
  const bool mirrorX = (destWidth < 0) != (srcWidth < 0);
  const bool mirrorY = (destHeight < 0) != (srcHeight < 0);
  if (mirrorX || mirrorY) pixels = pixels.mirrored(mirrorX, mirrorY);
  // Fast transformation scales by nearest neighbour, which keeps hard pixel edges.
  pixels = pixels.scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
               .convertToFormat(QImage::Format_RGB32);
  // For a monochrome destination, each pixel is fitted to black or white before the transfer.
  if (DcIsMono(*dc))
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x)
        pixels.setPixel(x, y, DcColor(*dc, ColorRefFromQColor(pixels.pixel(x, y))).rgb());
  // On success the number of source lines is returned.
  return TransferToDc(*dc, dest, &pixels, rop) ? std::abs(srcHeight) : 0;
}

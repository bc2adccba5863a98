#include "platform/gdi/bmp_file.h"

#include <cstring>

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;

std::uint32_t Dword(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

std::optional<BmpImage> ParseBmpFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderBytes + kInfoHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const std::uint64_t pixel_offset = Dword(bytes, 10);
  BITMAPINFOHEADER header;
  const std::size_t h = kFileHeaderBytes;
  header.biSize = Dword(bytes, h);
  header.biWidth = static_cast<std::int32_t>(Dword(bytes, h + 4));
  header.biHeight = static_cast<std::int32_t>(Dword(bytes, h + 8));
  header.biPlanes = Word(bytes, h + 12);
  header.biBitCount = Word(bytes, h + 14);
  header.biCompression = Dword(bytes, h + 16);
  header.biXPelsPerMeter = static_cast<std::int32_t>(Dword(bytes, h + 24));
  header.biYPelsPerMeter = static_cast<std::int32_t>(Dword(bytes, h + 28));
  header.biClrUsed = Dword(bytes, h + 32);
  header.biClrImportant = Dword(bytes, h + 36);
  if (header.biSize != kInfoHeaderBytes || header.biPlanes != 1 || header.biCompression != 0) return std::nullopt;
  if (header.biWidth <= 0 || header.biWidth > kMaxBmpSide || header.biHeight <= 0 || header.biHeight > kMaxBmpSide)
    return std::nullopt;
  const unsigned bits = header.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  std::uint64_t colours = header.biClrUsed;
  if (bits <= 8) {
    if (colours == 0) colours = std::uint64_t{1} << bits;
    if (colours > (std::uint64_t{1} << bits)) return std::nullopt;
  }
  const std::uint64_t row = (static_cast<std::uint64_t>(header.biWidth) * bits + 31) / 32 * 4;
  const std::uint64_t image = row * static_cast<std::uint64_t>(header.biHeight);
  if (image > kMaxBmpImageBytes) return std::nullopt;
  header.biSizeImage = static_cast<std::uint32_t>(image);
  header.biClrUsed = static_cast<std::uint32_t>(bits <= 8 ? colours : 0);
  const std::uint64_t table_bytes = 4 * (bits <= 8 ? colours : header.biClrUsed);
  const std::uint64_t table_end = h + kInfoHeaderBytes + table_bytes;
  if (table_end > bytes.size() || pixel_offset < table_end || pixel_offset > bytes.size() ||
      image > bytes.size() - pixel_offset)
    return std::nullopt;
  BmpImage bmp;
  bmp.info.resize(sizeof header + table_bytes);
  std::memcpy(bmp.info.data(), &header, sizeof header);
  std::memcpy(bmp.info.data() + sizeof header, bytes.data() + h + kInfoHeaderBytes, table_bytes);
  bmp.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pixel_offset),
                    bytes.begin() + static_cast<std::ptrdiff_t>(pixel_offset + image));
  return bmp;
}

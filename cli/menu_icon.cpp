/*
 * Reads an icon either from an application file or from a BMP or ICO file, turns its 1- or 4-bit
 * pixels into 0xAARRGGBB values through its colour table and mask, and writes them as a PNG.
 * WriteMenuIcon drives the whole path. ReadIcon picks the reader by the file's extension.
 * CheckIconImage must then report no problem, and IconPixels feeds WritePngFile.
 */
#include "cli/menu_icon.h"

#include <cctype>
#include <filesystem>

#include "cli/file_io.h"
#include "cli/icon_import.h"
#include "platform/gdi/png_file.h"

namespace mvn {

namespace {

// An icon file is small; a larger one is not read.
constexpr std::size_t kMaxIconFile = 1024 * 1024;

// The extension is lowered before the comparison, so "GAME.MVA" also counts as an application
// file; any other extension, or none, goes to ImportIcon.
bool IsApplicationFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().native();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".mva";
}

std::optional<IconImage> ReadIcon(const std::string& path) {
  if (IsApplicationFile(path)) {
    FileByteSource file;
    return file.open(path) ? ReadApplicationIcon(file) : std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!ReadWholeFile(path, kMaxIconFile, bytes, why)) return std::nullopt;
  return ImportIcon(bytes, why);
}

}  // namespace

std::vector<std::uint32_t> IconPixels(const IconImage& icon) {
  const int width = icon.width, height = icon.height, bits = icon.bits_per_pixel;
  // Rows are packed with no padding beyond these byte counts: 32 pixels wide gives 16 bytes per
  // row at 4 bits, 4 bytes at 1 bit, and always 4 mask bytes.
  const std::size_t stride = static_cast<std::size_t>(width) * bits / 8;
  const std::size_t mask_stride = static_cast<std::size_t>(width) / 8;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);  // stored bottom up
    for (int x = 0; x < width; ++x) {
      const std::uint8_t byte = icon.image[row * stride + static_cast<std::size_t>(x) * bits / 8];
      // At 4 bits, even x takes the high nibble: x = 3 with byte 0x5A gives index 0xA. At 1 bit, x
      // = 9 reads bit 6 of byte 1.
      const unsigned index = bits == 4 ? (x % 2 == 0 ? byte >> 4 : byte & 0x0F) : (byte >> (7 - x % 8)) & 1;
      const std::uint8_t* entry = &icon.colour_table[index * 4];
      // A set mask bit makes the pixel fully transparent (alpha 0); a clear bit gives alpha 0xFF.
      const bool transparent = (icon.mask[row * mask_stride + static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1;
      // Colour table entries are 4 bytes in blue, green, red order, so entry[2] becomes the red
      // byte.
      pixels.push_back((transparent ? 0u : 0xFF000000u) | std::uint32_t{entry[2]} << 16 |
                       std::uint32_t{entry[1]} << 8 | entry[0]);
    }
  }
  return pixels;
}

bool WriteMenuIcon(const std::string& icon_file, const std::string& png_path) {
  const std::optional<IconImage> icon = ReadIcon(icon_file);
  // Any non-empty text from CheckIconImage counts as a failure.
  if (!icon || !CheckIconImage(*icon).empty()) return false;
  std::error_code error;
  // The error_code overload keeps a failure from throwing; its result is not checked, so only
  // WritePngFile's return value reports a failure.
  std::filesystem::create_directories(std::filesystem::path(png_path).parent_path(), error);
  return WritePngFile(png_path, icon->width, icon->height, IconPixels(*icon));
}

}  // namespace mvn
